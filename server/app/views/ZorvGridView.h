#pragma once

#include "framework/afx/View.h"
#include "server/app/views/GridColumn.h"
#include "server/app/views/ViewGrid.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

class CQuoriantRTDoc;
class IMainFrameOperations;

// A view of one of the document's lists as a grid that fills it. The view keeps no data: the
// grid's row count follows the list at each update and every cell is asked at draw time.
// Commands and keys hand the selected row to the main frame's operations; while the frame has
// not introduced itself (SetMainFrame) they do nothing.
class CZorvGridView : public CView {
public:
    CZorvGridView();
    ~CZorvGridView() override;

    BOOL Create(CWnd* parent, UINT id, CCreateContext* context) override;
    // Row count made equal to the list's, then every visible row is asked again.
    void OnUpdate(CViewBase* sender, std::intptr_t hint, void* hintObject) override;
    // The frame's periodic refresh of the quote views: the same as an update of the document.
    void RefreshView() { OnUpdate(nullptr, 0, nullptr); }

    void SetMainFrame(IMainFrameOperations* frame) { m_frame = frame; }
    IMainFrameOperations* GetMainFrame() const { return m_frame; }

    void SetTextColor(COLORREF color) { m_grid.SetTextColor(color); }
    COLORREF GetTextColor() const { return m_grid.GetTextColor(); }
    void SetGridFont(const LOGFONTA& font) { m_grid.SetGridFont(font); }
    BOOL GetGridFont(LOGFONTA* font) const { return m_grid.GetGridFont(font); }

    CGridCtrl& GetGrid() { return m_grid; }
    // The selected row of the list the view shows; -1 without one.
    int GetSelectedRow() const { return m_grid.GetCurRow(); }
    CQuoriantRTDoc* GetZorvDocument() const;

    // The grid prints as it shows, with the header line again on every page.
    bool OnPreparePrinting(CPrintInfo& info) override;
    void OnBeginPrinting(HDC printer, CPrintInfo& info) override;
    void OnPrint(HDC dc, CPrintInfo& info) override;

protected:
    virtual const std::vector<SGridColumn>& GetColumns() const = 0;
    // Rows of the list the view shows.
    virtual int GetListCount(CQuoriantRTDoc& document) const = 0;
    virtual std::string GetCellText(int column, int row) = 0;
    // 0: the grid's first row colour (collected), else the second.
    virtual int GetRowStyle(int row);
    virtual void OnHeaderClick(int column);
    // The grid's window exists and has its columns.
    virtual void OnGridCreated() {}

    using FrameCall = std::function<void(IMainFrameOperations& frame, int row)>;
    // A command that calls the frame with the selected row. One that acts on a row is not
    // passed on without a selection: there is nothing for it to act on.
    void AddFrameCommand(unsigned id, FrameCall call, bool needsRow);
    // Keys and the double click run one of the view's commands.
    void MapKey(UINT vk, unsigned commandId) { m_keys[vk] = commandId; }
    void SetDoubleClickCommand(unsigned commandId) { m_doubleClickCommand = commandId; }

    int OnCreate(CREATESTRUCTA* create) override;
    void OnSize(UINT type, int cx, int cy) override;
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    friend class CViewGrid;

    void OnGridKeyDown(UINT vk);
    void OnGridDblClick(int row);
    void RunFrameCall(const FrameCall& call, bool needsRow);
    static int MessageFontHeight();

    CViewGrid m_grid;
    CGridPrintLayout m_printLayout;
    IMainFrameOperations* m_frame = nullptr;
    std::map<UINT, unsigned> m_keys;
    unsigned m_doubleClickCommand = 0;
};
