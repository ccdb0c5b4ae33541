#include "framework/afx/ToolBar.h"

#include "framework/afx/AfxString.h"
#include "framework/afx/CmdTarget.h"
#include "framework/afx/CmdUI.h"

#include <vector>

namespace {

// A TOOLBAR resource: button width, button height, count, then the command ids (0 for a
// separator). The resource compiler of the platform's SDK writes a version word (1) first and
// 16-bit fields; windres writes no version and 32-bit fields. Both are read, each only when its
// sizes add up.
struct ToolBarResource {
    int width = 0;
    int height = 0;
    std::vector<UINT> ids;
};

bool ReadToolBarResource(UINT resourceId, ToolBarResource& out)
{
    HINSTANCE module = AfxGetInstanceHandle();
    HRSRC found = ::FindResourceA(module, MAKEINTRESOURCEA(resourceId), MAKEINTRESOURCEA(241));
    if (found == nullptr) {
        return false;
    }
    const DWORD size = ::SizeofResource(module, found);
    HGLOBAL loaded = ::LoadResource(module, found);
    const void* data = loaded != nullptr ? ::LockResource(loaded) : nullptr;
    if (data == nullptr) {
        return false;
    }
    const auto* words = static_cast<const WORD*>(data);
    if (size >= 4 * sizeof(WORD) && words[0] == 1 && size == (4u + words[3]) * sizeof(WORD)) {
        out.width = words[1];
        out.height = words[2];
        out.ids.assign(words + 4, words + 4 + words[3]);
        return true;
    }
    const auto* dwords = static_cast<const DWORD*>(data);
    if (size >= 3 * sizeof(DWORD) && dwords[2] <= size / sizeof(DWORD) && size == (3u + dwords[2]) * sizeof(DWORD)) {
        out.width = static_cast<int>(dwords[0]);
        out.height = static_cast<int>(dwords[1]);
        out.ids.assign(dwords + 3, dwords + 3 + dwords[2]);
        return true;
    }
    return false;
}

// A button of the bar as update handlers see it; it changes the button only when its state
// differs, so the idle updates do not repaint the bar over and over.
class CToolCmdUI : public CCmdUI {
public:
    CToolCmdUI(CToolBar& bar, UINT id) : CCmdUI(id), m_bar(bar) {}

    void Enable(bool enable) override
    {
        CCmdUI::Enable(enable);
        if ((m_bar.IsButtonEnabled(m_nID) != FALSE) != enable) {
            m_bar.EnableButton(m_nID, enable);
        }
    }
    void SetCheck(int check) override
    {
        CCmdUI::SetCheck(check);
        if ((m_bar.IsButtonChecked(m_nID) != FALSE) != (check != 0)) {
            m_bar.CheckButton(m_nID, check != 0);
        }
    }

private:
    CToolBar& m_bar;
};

}  // namespace

CToolBar::~CToolBar()
{
    // The control only borrows the image list: the window goes first.
    DestroyWindow();
    if (m_images != nullptr) {
        ::ImageList_Destroy(m_images);
    }
}

BOOL CToolBar::Create(CWnd* parent, DWORD style, UINT id, DWORD barStyle)
{
    INITCOMMONCONTROLSEX init = {sizeof init, ICC_BAR_CLASSES};
    ::InitCommonControlsEx(&init);
    const RECT none = {0, 0, 0, 0};
    const DWORD all = style | barStyle | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | CCS_NOPARENTALIGN | CCS_NORESIZE |
                      CCS_NODIVIDER;
    if (!CreateControl(0, TOOLBARCLASSNAMEA, "", all, none, parent != nullptr ? parent->GetSafeHwnd() : nullptr,
                       id)) {
        return FALSE;
    }
    SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
    return TRUE;
}

BOOL CToolBar::LoadToolBar(UINT resourceId)
{
    ToolBarResource resource;
    if (m_hWnd == nullptr || !ReadToolBarResource(resourceId, resource)) {
        return FALSE;
    }
    SendMessage(TB_SETBITMAPSIZE, 0, MAKELPARAM(resource.width, resource.height));
    // Tool bar bitmaps are drawn on the classic button face; that colour becomes the mask, so
    // the bar's own face shows through and a disabled button is drawn embossed from the mask
    // (without one the control greys the whole square).
    HIMAGELIST images = ::ImageList_LoadImageA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(resourceId), resource.width,
                                               0, RGB(192, 192, 192), IMAGE_BITMAP, LR_CREATEDIBSECTION);
    const int count = images != nullptr ? ::ImageList_GetImageCount(images) : 0;
    if (images != nullptr) {
        SendMessage(TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images));
        if (m_images != nullptr) {
            ::ImageList_Destroy(m_images);
        }
        m_images = images;
    }
    std::vector<TBBUTTON> buttons;
    int image = 0;
    for (UINT commandId : resource.ids) {
        TBBUTTON button = {};
        if (commandId == 0) {
            button.fsStyle = BTNS_SEP;
        } else {
            button.iBitmap = image < count ? image : I_IMAGENONE;
            button.idCommand = static_cast<int>(commandId);
            button.fsState = TBSTATE_ENABLED;
            button.fsStyle = BTNS_BUTTON;
            ++image;
        }
        button.iString = -1;
        buttons.push_back(button);
    }
    SendMessage(TB_ADDBUTTONSA, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));
    SendMessage(TB_AUTOSIZE);
    return TRUE;
}

int CToolBar::GetCount() const
{
    return static_cast<int>(SendMessage(TB_BUTTONCOUNT));
}

int CToolBar::CommandToIndex(UINT id) const
{
    return static_cast<int>(SendMessage(TB_COMMANDTOINDEX, id));
}

UINT CToolBar::GetItemID(int index) const
{
    TBBUTTON button = {};
    if (!SendMessage(TB_GETBUTTON, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&button))) {
        return 0;
    }
    return (button.fsStyle & BTNS_SEP) ? 0 : static_cast<UINT>(button.idCommand);
}

void CToolBar::SetButtonStyle(int index, BYTE style)
{
    TBBUTTONINFOA info = {};
    info.cbSize = sizeof info;
    info.dwMask = TBIF_STYLE | TBIF_BYINDEX;
    info.fsStyle = style;
    SendMessage(TB_SETBUTTONINFOA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&info));
}

BYTE CToolBar::GetButtonStyle(int index) const
{
    TBBUTTON button = {};
    SendMessage(TB_GETBUTTON, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&button));
    return button.fsStyle;
}

void CToolBar::SetCheckGroup(UINT firstId, UINT lastId, UINT pressedId)
{
    for (int i = 0; i < GetCount(); ++i) {
        const UINT id = GetItemID(i);
        if (id >= firstId && id <= lastId) {
            SetButtonStyle(i, BTNS_CHECKGROUP);
            CheckButton(id, id == pressedId);
        }
    }
}

BOOL CToolBar::CheckButton(UINT id, BOOL check)
{
    return static_cast<BOOL>(SendMessage(TB_CHECKBUTTON, id, MAKELPARAM(check ? TRUE : FALSE, 0)));
}

BOOL CToolBar::IsButtonChecked(UINT id) const
{
    return SendMessage(TB_ISBUTTONCHECKED, id) != 0;
}

BOOL CToolBar::EnableButton(UINT id, BOOL enable)
{
    return static_cast<BOOL>(SendMessage(TB_ENABLEBUTTON, id, MAKELPARAM(enable ? TRUE : FALSE, 0)));
}

BOOL CToolBar::IsButtonEnabled(UINT id) const
{
    return SendMessage(TB_ISBUTTONENABLED, id) != 0;
}

void CToolBar::GetItemRect(int index, RECT* rect) const
{
    *rect = RECT{0, 0, 0, 0};
    SendMessage(TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect));
}

SIZE CToolBar::CalcFixedLayout() const
{
    const int count = GetCount();
    RECT last = {0, 0, 0, 0};
    if (count > 0) {
        GetItemRect(count - 1, &last);
    }
    const DWORD size = static_cast<DWORD>(SendMessage(TB_GETBUTTONSIZE));
    const int height = HIWORD(size) + 4;
    return SIZE{last.right + 4, height};
}

void CToolBar::OnUpdateCmdUI(CCmdTarget* target, bool disableIfNoHandler)
{
    for (int i = 0; i < GetCount(); ++i) {
        const UINT id = GetItemID(i);
        if (id == 0) {
            continue;
        }
        CToolCmdUI state(*this, id);
        const bool known = target != nullptr && target->OnCmdMsg(id, CCmdTarget::kUpdateCommandUi, &state);
        if (!known && disableIfNoHandler) {
            state.Enable(false);
        }
    }
}

std::string CToolBar::ToolTipText(UINT id)
{
    const std::string prompt = AfxLoadString(id);
    const size_t newline = prompt.find('\n');
    return newline == std::string::npos ? prompt : prompt.substr(newline + 1);
}

BOOL CToolBar::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message != WM_NOTIFY) {
        return CControlBar::OnChildNotify(message, wParam, lParam, result);
    }
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header->code == TBN_GETINFOTIPA) {
        auto* tip = reinterpret_cast<NMTBGETINFOTIPA*>(lParam);
        if (tip->pszText != nullptr && tip->cchTextMax > 0) {
            ::lstrcpynA(tip->pszText, ToolTipText(static_cast<UINT>(tip->iItem)).c_str(), tip->cchTextMax);
        }
        *result = 0;
        return TRUE;
    }
    if (header->code == TBN_GETINFOTIPW) {
        auto* tip = reinterpret_cast<NMTBGETINFOTIPW*>(lParam);
        if (tip->pszText != nullptr && tip->cchTextMax > 0) {
            const std::string text = ToolTipText(static_cast<UINT>(tip->iItem));
            const int written = ::MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, tip->pszText, tip->cchTextMax);
            if (written == 0) {
                tip->pszText[0] = L'\0';
            }
            tip->pszText[tip->cchTextMax - 1] = L'\0';
        }
        *result = 0;
        return TRUE;
    }
    return CControlBar::OnChildNotify(message, wParam, lParam, result);
}
