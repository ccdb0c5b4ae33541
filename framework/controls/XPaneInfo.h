#pragma once

#include "framework/controls/PaneDescription.h"

#include <windows.h>

// The description of one pane of an XStatusBar: colours, texts, mode and scroll counters
// (PaneDescription), the font, and the progress control of a progress pane. The control
// belongs to the description: a copy has none, assigning over a description destroys the
// control it had, and so does its end. The bar never sets the control's range or position;
// its user does, through GetProgressCtrl.
class XPaneInfo : public controls::PaneDescription {
public:
    XPaneInfo();
    XPaneInfo(const XPaneInfo& other);
    XPaneInfo& operator=(const XPaneInfo& other);
    ~XPaneInfo();

    LOGFONTA font;

    // Back to a new description: system colours, the stock ANSI_VAR_FONT, a text pane, no control.
    void Reset();
    HWND GetProgressCtrl() const { return m_progress; }
    // A progress control (id 1, empty rectangle) in `bar` unless the pane has one already.
    BOOL CreateProgressCtrl(HWND bar, BOOL smooth);
    void DestroyProgressCtrl();

private:
    HWND m_progress;
};
