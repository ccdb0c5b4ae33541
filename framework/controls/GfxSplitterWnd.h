#pragma once

#include "framework/afx/Wnd.h"
#include "framework/controls/SplitterLayout.h"

#include <vector>

// A window of one row and two columns with a bar between them that the user drags. The left
// column holds one window; the right one holds several views of which one is shown at a time.
// The panes are children of the splitter: create them with GetSafeHwnd() as their parent.
class CGfxSplitterWnd : public CWnd {
public:
    CGfxSplitterWnd();

    BOOL Create(HWND parent, UINT id, const RECT& rect);
    void SetLeftPane(CWnd* pane);
    CWnd* GetLeftPane() const { return m_left; }
    // Column widths: the left column's is kept, the right column takes the rest.
    void SetColumnWidths(int left, int right);
    int GetLeftWidth() const { return m_leftWidth; }

    // Views of the right column, by the owner's identifier. The first one added is shown until
    // another is chosen.
    BOOL AddView(int id, CWnd* view);
    BOOL ShowView(int id);
    CWnd* GetShownView() const;
    int GetShownViewId() const { return m_shown; }

    void RecalcLayout();

protected:
    void OnSize(UINT type, int cx, int cy) override;
    void OnPaint() override;
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    struct View {
        int id;
        CWnd* window;
    };

    controls::Rect Client() const;

    controls::SplitterLayout m_layout;
    CWnd* m_left;
    std::vector<View> m_views;
    int m_shown;
    int m_leftWidth;
    int m_grabOffset;  // where the bar was taken, -1 while not dragging
};
