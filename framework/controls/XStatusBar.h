#pragma once

#include "framework/afx/StatusBar.h"
#include "framework/controls/XPaneInfo.h"

#include <map>
#include <string>
#include <vector>

// A status bar whose panes each carry their own colours, texts for the enabled and disabled
// state, a kind (text, bitmap or progress control) and an animation (text or bitmap running
// sideways or upwards), described by XPaneInfo. The bar paints everything itself, into a memory
// bitmap first; its decisions (mode words, scroll steps, placement, tiling, the size grip) are
// the portable classes beside it. Mouse messages go to the owner window first.
//
// A pane index outside the bar is refused: the setters then change nothing and return FALSE.
class XStatusBar : public CStatusBar {
public:
    static constexpr UINT_PTR kAnimationTimer = 20000;
    static constexpr UINT kAnimationMs = 100;

    XStatusBar();
    ~XStatusBar() override;

    // Creates the bar along the parent's bottom, sets the indicators and gives pane 0 the
    // style `firstPaneStyle`. On failure: "Unable to create Statusbar." and FALSE.
    BOOL Create(CWnd* parent, const UINT* ids, int count, BOOL extended, UINT firstPaneStyle);
    // The framework's indicators; every pane then starts from a new description.
    BOOL SetIndicators(const UINT* ids, int count) override;

    // disabled -1: the default (menu colour at half intensity for text, menu colour for back).
    BOOL SetPaneTextColor(int index, COLORREF enabled, COLORREF disabled = static_cast<COLORREF>(-1));
    BOOL SetPaneBackColor(int index, COLORREF enabled, COLORREF disabled = static_cast<COLORREF>(-1));
    using CStatusBar::SetPaneText;
    BOOL SetPaneText(int index, const std::string& enabled, const std::string& disabled);
    // A mode with the progress kind gets a control; any other mode loses the one it had.
    BOOL SetPaneMode(int index, UINT mode);
    // The old width; -1 for an index outside the bar.
    int SetPaneWidth(int index, int width);
    int GetPaneWidth(int index) const;

    // The description of a pane; nullptr outside the bar.
    XPaneInfo* GetPaneDescription(int index);
    // The animation timer's id while one runs, else 0.
    UINT_PTR GetAnimationTimer() const { return m_timer; }

protected:
    void OnPaint() override;
    void OnTimer(UINT_PTR id) override;
    void OnDestroy() override;
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    bool IsPane(int index) const { return index >= 0 && index < static_cast<int>(m_panes.size()); }
    void Redraw() const;
    void Paint(HDC dc, const RECT& client);
    void PaintPane(HDC dc, int index, const RECT& rect, int state);
    void PaintText(HDC dc, int index, XPaneInfo& pane, const RECT& rect, int state);
    void PaintBitmap(HDC dc, XPaneInfo& pane, const RECT& rect, int state);
    void PaintSizeGrip(HDC dc, const RECT& client) const;
    // The grip belongs to the lowest bar only: one with another bar below it has no corner to
    // size the frame from.
    bool ShowsSizeGrip() const;
    HBITMAP Bitmap(const std::string& name);

    std::vector<XPaneInfo> m_panes;
    HWND m_owner;
    UINT_PTR m_timer;
    int m_paneState;  // of the pane being drawn: 0 disabled, 1 enabled
    std::map<std::string, HBITMAP> m_bitmaps;
};
