#pragma once

#include "framework/afx/Wnd.h"

class CCmdTarget;

// A bar along an edge of a frame: tool bars on top, status bars at the bottom. The frame lays
// the visible bars out (CFrameWnd::RecalcLayout) and, at idle, lets each update its items.
class CControlBar : public CWnd {
public:
    enum Side { kTop, kBottom };

    // The size the bar wants: tool bars their buttons' width, status bars the full width.
    virtual SIZE CalcFixedLayout() const = 0;
    // Updates the bar's items from the commands' handlers; items nobody handles are disabled
    // when `disableIfNoHandler`.
    virtual void OnUpdateCmdUI(CCmdTarget* target, bool disableIfNoHandler);

    Side GetSide() const { return m_side; }

protected:
    Side m_side = kTop;
};
