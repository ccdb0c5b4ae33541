#pragma once

#include "framework/afx/AfxRes.h"
#include "framework/afx/ControlBar.h"

#include <string>
#include <vector>

// Pane styles of a status bar.
enum : UINT {
    SBPS_NORMAL = 0x0000,
    SBPS_NOBORDERS = 0x0100,   // drawn without the sunken frame
    SBPS_POPOUT = 0x0200,      // drawn raised
    SBPS_OWNERDRAW = 0x1000,   // drawn by DrawItem
    SBPS_DISABLED = 0x04000000,  // text kept but not shown
    SBPS_STRETCH = 0x08000000,   // takes the width the other panes leave
};

// A status bar (msctls_statusbar32) at the bottom of a frame, made of panes. SetIndicators
// makes one pane per id: ID_SEPARATOR gives an empty stretching pane, any other id a pane
// whose text is that id's string and whose width fits the text. The keyboard indicators
// (ID_INDICATOR_CAPS, _NUM, _SCRL) follow the keys at idle: shown when the key is on, blank
// (disabled) when off.
//
// Owner-drawn panes (SBPS_OWNERDRAW) are painted by DrawItem; the pane operations are virtual
// so a richer bar can keep its own state per pane.
class CStatusBar : public CControlBar {
public:
    CStatusBar() { m_side = kBottom; }

    BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE, UINT id = AFX_IDW_STATUS_BAR);
    virtual BOOL SetIndicators(const UINT* ids, int count);

    int GetCount() const { return static_cast<int>(m_panes.size()); }
    int CommandToIndex(UINT id) const;
    UINT GetItemID(int index) const;
    virtual void SetPaneInfo(int index, UINT id, UINT style, int width);
    virtual void GetPaneInfo(int index, UINT& id, UINT& style, int& width) const;
    virtual UINT GetPaneStyle(int index) const;
    virtual void SetPaneStyle(int index, UINT style);
    virtual BOOL SetPaneText(int index, const std::string& text, BOOL update = TRUE);
    virtual std::string GetPaneText(int index) const;
    // The pane's rectangle in the bar's client coordinates.
    virtual void GetItemRect(int index, RECT* rect) const;
    // Width in pixels of `text` in the bar's font.
    int GetTextWidth(const std::string& text) const;

    SIZE CalcFixedLayout() const override;
    void OnUpdateCmdUI(CCmdTarget* target, bool disableIfNoHandler) override;

protected:
    // Paints an owner-drawn pane; the default fills nothing.
    virtual void DrawItem(const DRAWITEMSTRUCT& item);
    // Gives the control its part edges and texts again (after a size, style or width change).
    virtual void UpdatePanes();

    void OnSize(UINT type, int cx, int cy) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    struct Pane {
        UINT id;
        UINT style;
        int width;  // of the content, without borders
        std::string text;
    };
    void ShowPaneText(int index) const;
    bool IsValidIndex(int index) const { return index >= 0 && index < GetCount(); }

    std::vector<Pane> m_panes;
};
