#include "framework/controls/GfxOutBarCtrl.h"

#include "framework/controls/MemoryDC.h"
#include "framework/controls/OutlookBarLayout.h"
#include "framework/controls/WinRect.h"

#include <windowsx.h>

namespace {

using controls::ToRECT;

// Bound on what a program may add; the bar is a short menu, not a list.
const size_t kMaxFolders = 64;
const size_t kMaxItems = 256;

}  // namespace

CGfxOutBarCtrl::CGfxOutBarCtrl() : m_selFolder(-1), m_images(nullptr), m_notifyWindow(nullptr), m_notifyMessage(0) {}

CGfxOutBarCtrl::~CGfxOutBarCtrl()
{
    DestroyWindow();
    if (m_images != nullptr) {
        ImageList_Destroy(m_images);
    }
}

BOOL CGfxOutBarCtrl::Create(const RECT& rect, HWND parent, UINT id, HWND notifyWindow, UINT notifyMessage)
{
    m_notifyWindow = notifyWindow;
    m_notifyMessage = notifyMessage;
    const char* windowClass = RegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW);
    return CreateEx(0, windowClass, "", WS_CHILD | WS_VISIBLE, rect, parent, id);
}

BOOL CGfxOutBarCtrl::LoadImageList(UINT bitmapId, int imageWidth, COLORREF mask)
{
    HIMAGELIST images = ImageList_LoadImageA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(bitmapId), imageWidth, 1, mask,
                                             IMAGE_BITMAP, LR_CREATEDIBSECTION);
    if (images == nullptr) {
        return FALSE;
    }
    if (m_images != nullptr) {
        ImageList_Destroy(m_images);
    }
    m_images = images;
    if (m_hWnd != nullptr) {
        Invalidate();
    }
    return TRUE;
}

int CGfxOutBarCtrl::AddFolder(const std::string& caption)
{
    if (m_folders.size() >= kMaxFolders) {
        return -1;
    }
    m_folders.push_back(Folder{caption, {}});
    if (m_selFolder < 0) {
        m_selFolder = 0;
    }
    if (m_hWnd != nullptr) {
        Invalidate();
    }
    return GetFolderCount() - 1;
}

int CGfxOutBarCtrl::InsertItem(int folder, int index, const std::string& text, int image)
{
    if (folder < 0 || folder >= GetFolderCount()) {
        return -1;
    }
    std::vector<Item>& items = m_folders[static_cast<size_t>(folder)].items;
    if (items.size() >= kMaxItems) {
        return -1;
    }
    if (index < 0 || index > static_cast<int>(items.size())) {
        index = static_cast<int>(items.size());
    }
    items.insert(items.begin() + index, Item{text, image});
    if (m_hWnd != nullptr) {
        Invalidate();
    }
    return index;
}

int CGfxOutBarCtrl::GetItemCount(int folder) const
{
    return folder >= 0 && folder < GetFolderCount() ? static_cast<int>(m_folders[static_cast<size_t>(folder)].items.size())
                                                    : 0;
}

std::string CGfxOutBarCtrl::GetItemText(int folder, int item) const
{
    if (item < 0 || item >= GetItemCount(folder)) {
        return std::string();
    }
    return m_folders[static_cast<size_t>(folder)].items[static_cast<size_t>(item)].text;
}

void CGfxOutBarCtrl::SetSelFolder(int folder)
{
    if (folder < 0 || folder >= GetFolderCount() || folder == m_selFolder) {
        return;
    }
    m_selFolder = folder;
    if (m_hWnd != nullptr) {
        Invalidate();
    }
}

int CGfxOutBarCtrl::CaptionHeight() const
{
    return ::GetSystemMetrics(SM_CYMENU) + 6;
}

int CGfxOutBarCtrl::ItemHeight() const
{
    int imageWidth = 0;
    int imageHeight = 0;
    if (m_images != nullptr) {
        ImageList_GetIconSize(m_images, &imageWidth, &imageHeight);
    }
    return imageHeight + ::GetSystemMetrics(SM_CYMENU) + 16;
}

controls::OutlookBarLayout CGfxOutBarCtrl::Layout() const
{
    RECT client = {};
    GetClientRect(&client);
    return controls::OutlookBarLayout({client.left, client.top, client.right, client.bottom}, GetFolderCount(),
                                      m_selFolder, CaptionHeight(), ItemHeight());
}

RECT CGfxOutBarCtrl::GetFolderRect(int folder) const
{
    const controls::OutlookBarLayout layout = Layout();
    return ToRECT(layout.FolderCaption(folder));
}

RECT CGfxOutBarCtrl::GetItemRect(int item) const
{
    if (item < 0 || item >= GetItemCount(m_selFolder)) {
        return RECT{0, 0, 0, 0};
    }
    const controls::OutlookBarLayout layout = Layout();
    return ToRECT(layout.Item(item));
}

void CGfxOutBarCtrl::OnPaint()
{
    PAINTSTRUCT paint;
    HDC dc = ::BeginPaint(m_hWnd, &paint);
    RECT client = {};
    GetClientRect(&client);
    {
        CMemoryDC memory(dc, client);
        Paint(memory, client);
    }
    ::EndPaint(m_hWnd, &paint);
}

void CGfxOutBarCtrl::Paint(HDC dc, const RECT& client)
{
    ::FillRect(dc, &client, ::GetSysColorBrush(COLOR_3DSHADOW));
    HGDIOBJ oldFont = ::SelectObject(dc, ::GetStockObject(DEFAULT_GUI_FONT));
    ::SetBkMode(dc, TRANSPARENT);
    const controls::OutlookBarLayout layout = Layout();
    for (int folder = 0; folder < GetFolderCount(); ++folder) {
        RECT caption = ToRECT(layout.FolderCaption(folder));
        ::DrawFrameControl(dc, &caption, DFC_BUTTON, DFCS_BUTTONPUSH);
        ::SetTextColor(dc, ::GetSysColor(COLOR_BTNTEXT));
        const std::string& text = m_folders[static_cast<size_t>(folder)].caption;
        ::DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &caption,
                    DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    }
    if (m_selFolder >= 0 && m_selFolder < GetFolderCount()) {
        const RECT area = ToRECT(layout.ItemArea());
        const HRGN clip = ::CreateRectRgnIndirect(&area);
        ::SelectClipRgn(dc, clip);
        int imageWidth = 0;
        int imageHeight = 0;
        if (m_images != nullptr) {
            ImageList_GetIconSize(m_images, &imageWidth, &imageHeight);
        }
        ::SetTextColor(dc, RGB(255, 255, 255));
        const std::vector<Item>& items = m_folders[static_cast<size_t>(m_selFolder)].items;
        for (size_t i = 0; i < items.size(); ++i) {
            const RECT cell = ToRECT(layout.Item(static_cast<int>(i)));
            if (cell.top >= area.bottom) {
                break;
            }
            if (m_images != nullptr && items[i].image >= 0) {
                ImageList_Draw(m_images, items[i].image, dc, (cell.left + cell.right - imageWidth) / 2, cell.top + 6,
                               ILD_TRANSPARENT);
            }
            RECT caption = {cell.left + 2, cell.top + 8 + imageHeight, cell.right - 2, cell.bottom};
            ::DrawTextA(dc, items[i].text.c_str(), static_cast<int>(items[i].text.size()), &caption,
                        DT_CENTER | DT_TOP | DT_WORDBREAK | DT_END_ELLIPSIS | DT_NOPREFIX);
        }
        ::SelectClipRgn(dc, nullptr);
        ::DeleteObject(clip);
    }
    ::SelectObject(dc, oldFont);
}

void CGfxOutBarCtrl::OnClick(int x, int y)
{
    const controls::OutlookBarLayout layout = Layout();
    const controls::OutlookBarLayout::Hit hit = layout.HitTest(x, y, GetItemCount(m_selFolder));
    if (hit.kind == controls::OutlookBarLayout::Hit::kFolder) {
        SetSelFolder(hit.index);
    } else if (hit.kind == controls::OutlookBarLayout::Hit::kItem && m_notifyWindow != nullptr) {
        // Posted, so the owner's handling (which may change the frame's views) runs outside the
        // bar's own mouse handling.
        ::PostMessageA(m_notifyWindow, m_notifyMessage, kItemClicked, hit.index);
    }
}

BOOL CGfxOutBarCtrl::OnMessage(UINT message, WPARAM, LPARAM lParam, LRESULT* result)
{
    switch (message) {
    case WM_LBUTTONUP:
        OnClick(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        *result = 0;
        return TRUE;
    case WM_ERASEBKGND:
        *result = 1;  // the paint covers everything
        return TRUE;
    default:
        return FALSE;
    }
}
