#pragma once

#include "framework/afx/AfxRes.h"
#include "framework/afx/ControlBar.h"

#include <commctrl.h>

#include <string>

// A tool bar (ToolbarWindow32) loaded from a TOOLBAR resource and the bitmap of the same id:
// one button per command id, separators where the resource has 0. Tool tips are the text after
// the '\n' of the command's string (the whole string when it has none). The frame places the
// bar in a row at its top; at idle each button is enabled and checked by its command's
// update handler, and disabled when no handler takes the command.
class CToolBar : public CControlBar {
public:
    ~CToolBar() override;

    // `barStyle` adds tool bar styles (TBSTYLE_FLAT, TBSTYLE_TOOLTIPS are always set).
    BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE, UINT id = AFX_IDW_TOOLBAR, DWORD barStyle = 0);
    BOOL LoadToolBar(UINT resourceId);

    int GetCount() const;
    int CommandToIndex(UINT id) const;
    UINT GetItemID(int index) const;
    // Button styles are BTNS_* values: BTNS_CHECKGROUP makes the button one of a group of which
    // one is pressed (the group runs over neighbouring BTNS_CHECKGROUP buttons).
    void SetButtonStyle(int index, BYTE style);
    BYTE GetButtonStyle(int index) const;
    void SetCheckGroup(UINT firstId, UINT lastId, UINT pressedId);
    BOOL CheckButton(UINT id, BOOL check = TRUE);
    BOOL IsButtonChecked(UINT id) const;
    BOOL EnableButton(UINT id, BOOL enable = TRUE);
    BOOL IsButtonEnabled(UINT id) const;
    void GetItemRect(int index, RECT* rect) const;

    SIZE CalcFixedLayout() const override;
    void OnUpdateCmdUI(CCmdTarget* target, bool disableIfNoHandler) override;

    // The tool tip of a command: its string's part after '\n', or the whole string.
    static std::string ToolTipText(UINT id);

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    // The buttons' images, masked; owned here, lent to the control.
    HIMAGELIST m_images = nullptr;
};
