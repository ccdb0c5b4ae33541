#include "framework/controls/ButtonST.h"
#include "framework/controls/ControlPos.h"
#include "framework/controls/DialogExpander.h"
#include "framework/controls/HyperLink.h"
#include "framework/controls/SystemTray.h"

#include "framework/controls/tests/TestWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

HWND Child(HWND parent, const char* className, const char* text, UINT id, RECT rect, DWORD style = 0)
{
    return ::CreateWindowExA(0, className, text, WS_CHILD | WS_VISIBLE | style, rect.left, rect.top,
                             rect.right - rect.left, rect.bottom - rect.top, parent,
                             reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
}

RECT WindowRect(HWND window)
{
    RECT rect = {};
    ::GetWindowRect(window, &rect);
    return rect;
}

RECT PlaceInParent(HWND control)
{
    RECT rect = WindowRect(control);
    ::MapWindowPoints(nullptr, ::GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

TEST(DialogExpander, CollapsesToTheMarkerAndTwiceRoundReturnsTheFullSizeWhereTheDialogIs)
{
    CTestWindow dialog(400, 500);
    HWND button = Child(dialog, "BUTTON", "More options >>", 1027, {10, 10, 150, 34});
    Child(dialog, "STATIC", "Collapsed", 1014, {10, 200, 100, 224});
    Child(dialog, "STATIC", "<< Less options", 1013, {10, 240, 100, 260});
    const RECT full = WindowRect(dialog);
    RECT client = {};
    ::GetClientRect(dialog, &client);
    const int nonClient = (full.bottom - full.top) - client.bottom;

    CDialogExpander expander;
    expander.Toggle();  // inert before set-up
    EXPECT_EQ(WindowRect(dialog).bottom, full.bottom);

    expander.Init(dialog, FALSE, 1027, 1014, 1013);
    EXPECT_FALSE(expander.IsExpanded());
    EXPECT_EQ(WindowRect(dialog).bottom - WindowRect(dialog).top, 224 + nonClient);
    EXPECT_EQ(dialog.GetWindowText().empty(), false);
    char text[64] = {};
    ::GetWindowTextA(button, text, sizeof text);
    EXPECT_STREQ(text, "More options >>");
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(dialog, 1014)));
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(dialog, 1013)));

    expander.Toggle();
    ::GetWindowTextA(button, text, sizeof text);
    EXPECT_STREQ(text, "<< Less options");
    ::SetWindowPos(dialog, nullptr, 70, 90, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    expander.Toggle();
    expander.Toggle();
    const RECT after = WindowRect(dialog);
    EXPECT_EQ(after.left, 70);
    EXPECT_EQ(after.top, 90);
    EXPECT_EQ(after.right - after.left, full.right - full.left);
    EXPECT_EQ(after.bottom - after.top, full.bottom - full.top);
}

TEST(ControlPos, AnchoredControlsFollowTheParentsSize)
{
    CTestWindow dialog(400, 300);
    RECT client = {};
    ::GetClientRect(dialog, &client);
    HWND ok = Child(dialog, "BUTTON", "OK", 1, {10, client.bottom - 30, 90, client.bottom - 6});
    HWND cancel = Child(dialog, "BUTTON", "Cancel", 2, {client.right - 90, client.bottom - 30, client.right - 10,
                                                        client.bottom - 6});
    HWND list = Child(dialog, "LISTBOX", "", 1010, {10, 10, client.right - 10, client.bottom - 40});
    CControlPos anchors;
    anchors.SetParent(dialog);
    EXPECT_TRUE(anchors.AddControl(1u, CControlPos::kAnchorLeft | CControlPos::kAnchorBottom));
    EXPECT_TRUE(anchors.AddControl(2u, CControlPos::kAnchorRight | CControlPos::kAnchorBottom));
    EXPECT_TRUE(anchors.AddControl(1010u, CControlPos::kAnchorLeft | CControlPos::kAnchorTop |
                                              CControlPos::kAnchorRight | CControlPos::kAnchorBottom));
    EXPECT_FALSE(anchors.AddControl(4242u, CControlPos::kAnchorLeft));

    const RECT okBefore = PlaceInParent(ok);
    const RECT cancelBefore = PlaceInParent(cancel);
    const RECT listBefore = PlaceInParent(list);
    const RECT outer = WindowRect(dialog);
    ::SetWindowPos(dialog, nullptr, 0, 0, outer.right - outer.left + 60, outer.bottom - outer.top + 40,
                   SWP_NOMOVE | SWP_NOZORDER);
    anchors.MoveControls();
    const RECT okAfter = PlaceInParent(ok);
    EXPECT_EQ(okAfter.left, okBefore.left);
    EXPECT_EQ(okAfter.top, okBefore.top + 40);
    const RECT cancelAfter = PlaceInParent(cancel);
    EXPECT_EQ(cancelAfter.left, cancelBefore.left + 60);
    EXPECT_EQ(cancelAfter.top, cancelBefore.top + 40);
    const RECT listAfter = PlaceInParent(list);
    EXPECT_EQ(listAfter.left, listBefore.left);
    EXPECT_EQ(listAfter.right, listBefore.right + 60);
}

class RecordingLink : public CHyperLink {
public:
    std::vector<std::string> opened;

protected:
    BOOL OpenUrl(const std::string& url) override
    {
        opened.push_back(url);
        return TRUE;
    }
};

TEST(HyperLink, AClickOpensWebAndMailTargetsOnly)
{
    CTestWindow dialog;
    HWND label = Child(dialog, "STATIC", "Support forum", 1132, {10, 10, 200, 30});
    RecordingLink link;
    ASSERT_TRUE(link.SubclassDlgItem(1132, dialog));
    EXPECT_TRUE(::GetWindowLongA(label, GWL_STYLE) & SS_NOTIFY);

    link.SetURL("https://example.invalid/forum");
    ::SendMessageA(label, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    ::SendMessageA(label, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(link.opened, std::vector<std::string>{"https://example.invalid/forum"});
    EXPECT_TRUE(link.IsVisited());

    link.SetURL("C:\\Windows\\System32\\cmd.exe");
    EXPECT_FALSE(link.FollowLink());
    link.SetURL("file:///C:/x.exe");
    ::SendMessageA(label, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(link.opened.size(), 1u);

    ::UpdateWindow(dialog);
    CTestWindow::Pump();  // painting the link must not fail
}

class RecordingTray : public CSystemTray {
public:
    std::vector<std::string> items;
    // The items greyed as the menu shows, after the parent's WM_INITMENUPOPUP has enabled
    // every command it knows.
    std::vector<std::string> greyed;
    UINT defaultItem = 0;

protected:
    void ShowMenu(HMENU popup) override
    {
        items.clear();
        greyed.clear();
        char text[64] = {};
        for (int i = 0; i < ::GetMenuItemCount(popup); ++i) {
            ::EnableMenuItem(popup, static_cast<UINT>(i), MF_BYPOSITION | MF_ENABLED);
        }
        ApplyMenuItemStates(popup);
        for (int i = 0; i < ::GetMenuItemCount(popup); ++i) {
            ::GetMenuStringA(popup, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
            items.push_back(text);
            if ((::GetMenuState(popup, static_cast<UINT>(i), MF_BYPOSITION) & MF_GRAYED) != 0) {
                greyed.push_back(text);
            }
        }
        defaultItem = ::GetMenuDefaultItem(popup, TRUE, 0);
    }
};

TEST(SystemTray, IconIsAddedRemovedAndAddedAgainAndARightClickShowsTheMenu)
{
    CTestWindow frame;
    RecordingTray tray;
    const UINT callback = ::RegisterWindowMessageA("TASKBARMESSAGE");
    HICON icon = ::LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));
    ASSERT_TRUE(tray.Create(frame, callback, "Quoriant RT - Disconnected", icon, 180));
    EXPECT_TRUE(tray.IsAdded());
    EXPECT_TRUE(tray.SetTooltipText(std::string(300, 't')));
    EXPECT_TRUE(tray.SetIcon(icon));
    EXPECT_TRUE(tray.RemoveIcon());
    EXPECT_FALSE(tray.IsAdded());
    EXPECT_TRUE(tray.AddIcon());
    EXPECT_TRUE(tray.IsAdded());

    EXPECT_EQ(tray.OnTrayNotification(1, WM_LBUTTONDBLCLK), 0);  // left to the parent
    EXPECT_TRUE(tray.items.empty());
    EXPECT_EQ(tray.OnTrayNotification(1, WM_RBUTTONUP), 1);
    EXPECT_EQ(tray.items, (std::vector<std::string>{"Show window", "E&xit"}));
    EXPECT_EQ(tray.defaultItem, 0u);
    EXPECT_TRUE(tray.greyed.empty());

    // An item greyed stays greyed at every showing, whatever the parent's command states say,
    // until it is enabled again.
    tray.EnableMenuItem(1, false);
    for (int showing = 0; showing < 2; ++showing) {
        EXPECT_EQ(tray.OnTrayNotification(1, WM_RBUTTONUP), 1);
        EXPECT_EQ(tray.greyed, std::vector<std::string>{"E&xit"});
    }
    tray.EnableMenuItem(1, true);
    EXPECT_EQ(tray.OnTrayNotification(1, WM_RBUTTONUP), 1);
    EXPECT_TRUE(tray.greyed.empty());
    // Another menu of the parent is not the tray's to change.
    tray.EnableMenuItem(0, false);
    HMENU other = ::CreatePopupMenu();
    ::AppendMenuA(other, MF_STRING, 1, "Other");
    tray.ApplyMenuItemStates(other);
    EXPECT_EQ(::GetMenuState(other, 0, MF_BYPOSITION) & MF_GRAYED, 0u);
    ::DestroyMenu(other);
    EXPECT_EQ(CSystemTray::TaskbarCreatedMessage(), ::RegisterWindowMessageA("TaskbarCreated"));
}

// Where pixels of one colour lie in a window: the lowest row that holds any (the underline of
// a text without descenders) and the columns they span in that row and in all rows above it.
struct ColorSpans {
    int lineY = -1, lineLeft = -1, lineRight = -1;
    int textLeft = -1, textRight = -1;
};

ColorSpans FindColorSpans(HWND window, COLORREF color)
{
    RECT client = {};
    ::GetClientRect(window, &client);
    HDC dc = ::GetDC(window);
    color = ::GetNearestColor(dc, color);  // what a display of fewer colours shows
    ColorSpans spans;
    for (int y = client.bottom - 1; y >= 0; --y) {
        for (int x = 0; x < client.right; ++x) {
            if (::GetPixel(dc, x, y) != color) {
                continue;
            }
            if (spans.lineY < 0 || spans.lineY == y) {
                spans.lineLeft = spans.lineY < 0 ? x : spans.lineLeft;
                spans.lineRight = x;
                spans.lineY = y;
            } else {
                spans.textLeft = spans.textLeft < 0 ? x : std::min(spans.textLeft, x);
                spans.textRight = std::max(spans.textRight, x);
            }
        }
    }
    ::ReleaseDC(window, dc);
    return spans;
}

// The line under the link is as long as the text drawn above it, wherever the text sits and
// whatever its font: an underlined font's own line ran past the text in dialogs' fonts.
TEST(HyperLink, TheUnderlineSpansTheDrawnTextExactly)
{
    const char* const kText = "Kestrane Software on the web";  // no descenders
    const struct {
        const char* name;
        DWORD align;
        const char* face;  // null: the default font of controls
        int height;
    } cases[] = {
        {"left, default font", SS_LEFT, nullptr, 0},
        {"centred, default font", SS_CENTER, nullptr, 0},
        {"right, default font", SS_RIGHT, nullptr, 0},
        {"left, dialog font", SS_LEFT, "MS Shell Dlg", -11},
        {"centred, dialog font", SS_CENTER, "MS Shell Dlg", -11},
        {"left, large font", SS_LEFT, "Tahoma", -19},
    };
    CTestWindow dialog;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HWND label = Child(dialog, "STATIC", kText, 1133, {10, 60, 290, 96}, c.align);
        HFONT font = c.face != nullptr ? ::CreateFontA(c.height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                                       0, 0, 0, 0, c.face)
                                       : nullptr;
        ::SendMessageA(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        RecordingLink link;
        ASSERT_TRUE(link.SubclassDlgItem(1133, dialog));
        ::InvalidateRect(label, nullptr, TRUE);
        ::UpdateWindow(label);

        const ColorSpans spans = FindColorSpans(label, RGB(0, 0, 238));
        ASSERT_GE(spans.textLeft, 0);
        // A glyph's own side bearings may leave a pixel or two between its ink and the line's end.
        EXPECT_LE(spans.lineLeft, spans.textLeft);
        EXPECT_GE(spans.lineLeft, spans.textLeft - 2);
        EXPECT_GE(spans.lineRight, spans.textRight);
        EXPECT_LE(spans.lineRight, spans.textRight + 2);
        link.UnsubclassWindow();
        ::DestroyWindow(label);
        if (font != nullptr) {
            ::DeleteObject(font);
        }
    }
}

// Records the commands its buttons send.
class CommandWindow : public CTestWindow {
public:
    std::vector<WPARAM> commands;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        commands.push_back(wParam);
        return TRUE;
    }
};

TEST(ButtonST, DrawsItselfWithItsIconAndStillClicks)
{
    CommandWindow dialog;
    HWND button = Child(dialog, "BUTTON", "Insert symbol", 1115, {10, 10, 140, 36}, BS_PUSHBUTTON);
    CButtonST iconButton;
    ASSERT_TRUE(iconButton.SubclassDlgItem(1115, dialog));
    EXPECT_EQ(::GetWindowLongA(button, GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW);
    EXPECT_FALSE(iconButton.SetIcon(4242u));  // no such icon resource
    iconButton.SetIcon(::LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION)));
    for (BOOL flat : {FALSE, TRUE}) {
        iconButton.SetFlat(flat);
        ::SendMessageA(button, WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
        ::UpdateWindow(dialog);
        CTestWindow::Pump();
    }
    ::EnableWindow(button, FALSE);
    ::UpdateWindow(button);
    ::EnableWindow(button, TRUE);
    ::SendMessageA(button, BM_CLICK, 0, 0);
    CTestWindow::Pump();
    EXPECT_EQ(dialog.commands, std::vector<WPARAM>{MAKEWPARAM(1115, BN_CLICKED)});
}

}  // namespace
