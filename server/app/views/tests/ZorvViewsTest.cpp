// The three grid views as windows over a real document: what the grid shows, which keys,
// commands and clicks reach the main frame's operations, and the header-click sort.
#include "server/app/views/MainFrameOperations.h"
#include "server/app/views/ZorvCollectionTemplatesView.h"
#include "server/app/views/ZorvCompQuotesView.h"
#include "server/app/views/ZorvQuotesView.h"
#include "server/app/res/resource.h"
#include "server/symbols/document/tests/DocumentFixture.h"
#include "server/symbols/formulas/FormulaSymbol.h"

#include "framework/afx/CreateContext.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Records each operation as "name(args)".
class CFakeFrame : public IMainFrameOperations {
public:
    std::vector<std::string> calls;

    void OnAddSymbol(int flag, int row) override { Add("OnAddSymbol", flag, row); }
    void OnEditSymbol(int flag, int row) override { Add("OnEditSymbol", flag, row); }
    void OnCopySymbol(int flag, int row) override { Add("OnCopySymbol", flag, row); }
    void OnDeleteSymbol(int flag, int row) override { Add("OnDeleteSymbol", flag, row); }
    void StartSymbolCollection(int row) override { Add("StartSymbolCollection", row); }
    void StopSymbolCollection(int row) override { Add("StopSymbolCollection", row); }
    void OnAddCompositeSymbol(int row) override { Add("OnAddCompositeSymbol", row); }
    void OnEditCompositeSymbol(int row) override { Add("OnEditCompositeSymbol", row); }
    void OnCopyCompositeSymbol(int row) override { Add("OnCopyCompositeSymbol", row); }
    void OnDeleteCompositeSymbol(int row) override { Add("OnDeleteCompositeSymbol", row); }
    void OnAddTemplate(int flag, int row) override { Add("OnAddTemplate", flag, row); }
    void OnEditTemplate(int flag, int row) override { Add("OnEditTemplate", flag, row); }
    void OnCopyTemplate(int flag, int row) override { Add("OnCopyTemplate", flag, row); }
    void OnDeleteTemplate(int flag, int row) override { Add("OnDeleteTemplate", flag, row); }

private:
    void Add(const std::string& name, int first) { calls.push_back(name + "(" + std::to_string(first) + ")"); }
    void Add(const std::string& name, int flag, int row)
    {
        calls.push_back(name + "(" + std::to_string(flag) + "," + std::to_string(row) + ")");
    }
};

// A top-level window holding one view, as the frame's pane does.
class CHostWindow : public CWnd {
public:
    CHostWindow()
    {
        const RECT rect = {40, 40, 760, 440};
        CreateEx(0, nullptr, "views test", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, rect, nullptr, 0);
    }

protected:
    void OnSize(UINT, int cx, int cy) override
    {
        if (HWND child = ::GetWindow(m_hWnd, GW_CHILD)) {
            ::MoveWindow(child, 0, 0, cx, cy, TRUE);
        }
    }
};

void Pump()
{
    MSG message;
    while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&message);
        ::DispatchMessageA(&message);
    }
}

class ZorvViewsTest : public DocumentFixture {
protected:
    // Views delete themselves with their window, as the frame's do.
    template <class View>
    View* Open()
    {
        auto* view = new View();
        CCreateContext context;
        context.m_pCurrentDoc = doc.get();
        EXPECT_TRUE(view->Create(&host, 1, &context));
        RECT client = {};
        host.GetClientRect(&client);
        view->MoveWindow(client);
        view->OnInitialUpdate();
        Pump();
        return view;
    }

    void TearDown() override
    {
        host.DestroyWindow();
        DocumentFixture::TearDown();
    }

    static HWND List(CZorvGridView& view) { return view.GetGrid().GetListHandle(); }

    static std::vector<std::string> Row(CZorvGridView& view, int row)
    {
        std::vector<std::string> texts;
        for (int column = 0; column < view.GetGrid().GetColumnCount(); ++column) {
            char buffer[128] = {};
            LVITEMA item = {};
            item.iSubItem = column;
            item.pszText = buffer;
            item.cchTextMax = sizeof buffer;
            ::SendMessageA(List(view), LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
            texts.push_back(buffer);
        }
        return texts;
    }

    static std::vector<std::string> Headers(CZorvGridView& view)
    {
        std::vector<std::string> texts;
        HWND header = reinterpret_cast<HWND>(::SendMessageA(List(view), LVM_GETHEADER, 0, 0));
        for (int column = 0; column < view.GetGrid().GetColumnCount(); ++column) {
            char buffer[128] = {};
            HDITEMA item = {};
            item.mask = HDI_TEXT;
            item.pszText = buffer;
            item.cchTextMax = sizeof buffer;
            ::SendMessageA(header, HDM_GETITEMA, column, reinterpret_cast<LPARAM>(&item));
            texts.push_back(buffer);
        }
        return texts;
    }

    // A click on the header of the first column, as the mouse makes it.
    static void ClickFirstHeader(CZorvGridView& view)
    {
        HWND header = reinterpret_cast<HWND>(::SendMessageA(List(view), LVM_GETHEADER, 0, 0));
        RECT rect = {};
        ::SendMessageA(header, HDM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&rect));
        const LPARAM point = MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
        ::SendMessageA(header, WM_LBUTTONDOWN, MK_LBUTTON, point);
        ::SendMessageA(header, WM_LBUTTONUP, 0, point);
        Pump();
    }

    static void PressKey(CZorvGridView& view, UINT vk)
    {
        ::SendMessageA(List(view), WM_KEYDOWN, vk, 1);
        Pump();
    }

    static void DoubleClickRow(CZorvGridView& view, int row)
    {
        RECT rect = {};
        rect.left = LVIR_LABEL;
        ::SendMessageA(List(view), LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&rect));
        const LPARAM point = MAKELPARAM(rect.left + 10, (rect.top + rect.bottom) / 2);
        ::SendMessageA(List(view), WM_LBUTTONDOWN, MK_LBUTTON, point);
        ::SendMessageA(List(view), WM_LBUTTONUP, 0, point);
        ::SendMessageA(List(view), WM_LBUTTONDBLCLK, MK_LBUTTON, point);
        ::SendMessageA(List(view), WM_LBUTTONUP, 0, point);
        Pump();
    }

    void AddSymbols(const std::vector<std::string>& names)
    {
        for (const std::string& name : names) {
            ASSERT_TRUE(doc->AddSymbol(Symbol(name, name + ".V")));
        }
        doc->UpdateAllViews();
        Pump();
    }

    CHostWindow host;
    CFakeFrame frame;
};

using Texts = std::vector<std::string>;

TEST_F(ZorvViewsTest, QuotesViewShowsHeadersAndAnUncollectedSymbolAsItsNameEmptyCellsAndZero)
{
    CZorvQuotesView* view = Open<CZorvQuotesView>();
    EXPECT_EQ(Headers(*view), (Texts{"Symbol", "Last update", "Last Trade", "Last Bid", "Last Ask", "Status"}));
    EXPECT_EQ(view->GetGrid().GetRowCount(), 0);

    AddSymbols({"AAA"});
    ASSERT_EQ(view->GetGrid().GetRowCount(), 1);
    EXPECT_EQ(Row(*view, 0), (Texts{"AAA", "", "", "", "", "0"}));
}

TEST_F(ZorvViewsTest, UpdateFollowsTheDocumentsListBothWays)
{
    CZorvQuotesView* view = Open<CZorvQuotesView>();
    AddSymbols({"AAA", "BBB", "CCC"});
    EXPECT_EQ(view->GetGrid().GetRowCount(), 3);
    EXPECT_EQ(Row(*view, 2)[0], "CCC");

    CSymbolConfig* bbb = nullptr;
    ASSERT_TRUE(doc->GetSymbolAt(1, bbb));
    ASSERT_TRUE(doc->DeleteSymbol(*bbb));
    view->RefreshView();
    EXPECT_EQ(view->GetGrid().GetRowCount(), 2);
    EXPECT_EQ(Row(*view, 1)[0], "CCC");
}

TEST_F(ZorvViewsTest, CompositeAndTemplateViewsShowTheirLists)
{
    CZorvCompQuotesView* composite = Open<CZorvCompQuotesView>();
    EXPECT_EQ(Headers(*composite), (Texts{"Calculated symbol/index", "Last update", "Last Trade", "Total volume",
                                          "Last Bid", "Last Ask", "Status"}));
    EXPECT_EQ(composite->GetGrid().GetRowCount(), 0);
    EXPECT_EQ(composite->GetGrid().GetSortMark(0), 2);
    composite->DestroyWindow();

    CZorvCollectionTemplatesView* templates = Open<CZorvCollectionTemplatesView>();
    EXPECT_EQ(Headers(*templates), (Texts{"Template name"}));
    ASSERT_EQ(templates->GetGrid().GetRowCount(), 1);
    EXPECT_EQ(Row(*templates, 0), (Texts{"Stock"}));
}

// Insert, Enter, Delete and a double click on the symbols and the calculated-symbols views; the
// symbol operations take a flag with the row, the composite ones the row alone.
TEST_F(ZorvViewsTest, KeysAndDoubleClickReachTheFrameWithTheSelectedRow)
{
    AddSymbols({"AAA", "BBB"});
    for (const char* name : {"ONE", "TWO"}) {
        auto symbol = std::make_unique<CFormulaSymbol>();
        symbol->tsSymbol = name;
        ASSERT_TRUE(doc->GetFormulaEngine().AddSymbol(std::move(symbol)));
    }
    const auto press = [this](CZorvGridView& view) {
        view.RefreshView();
        EXPECT_EQ(view.GetGrid().GetRowCount(), 2);
        view.SetMainFrame(&frame);
        view.GetGrid().SetCurRow(1);
        frame.calls.clear();
        PressKey(view, VK_INSERT);
        PressKey(view, VK_RETURN);
        PressKey(view, VK_DELETE);
        PressKey(view, 'A');
        DoubleClickRow(view, 0);
        view.DestroyWindow();
        return frame.calls;
    };
    EXPECT_EQ(press(*Open<CZorvQuotesView>()),
              (Texts{"OnAddSymbol(1,1)", "OnEditSymbol(1,1)", "OnDeleteSymbol(1,1)", "OnEditSymbol(1,0)"}));
    EXPECT_EQ(press(*Open<CZorvCompQuotesView>()), (Texts{"OnAddCompositeSymbol(1)", "OnEditCompositeSymbol(1)",
                                                          "OnDeleteCompositeSymbol(1)", "OnEditCompositeSymbol(0)"}));
}

TEST_F(ZorvViewsTest, CommandsOfEachViewCallTheirOperations)
{
    struct Case {
        unsigned command;
        std::string call;
    };
    const std::vector<Case> quotes = {
        {ID_ADD_SYMBOL, "OnAddSymbol(1,0)"},
        {ID_EDIT_SYMBOL, "OnEditSymbol(1,0)"},
        {ID_COPY_SYMBOL, "OnCopySymbol(1,0)"},
        {ID_DELETE_SYMBOL, "OnDeleteSymbol(1,0)"},
        {ID_START_SYMBOL_COLLECTION, "StartSymbolCollection(0)"},
        {ID_STOP_SYMBOL_COLLECTION, "StopSymbolCollection(0)"},
    };
    const std::vector<Case> composites = {
        {ID_ADD_COMPOSITE, "OnAddCompositeSymbol(0)"},
        {ID_EDIT_COMPOSITE, "OnEditCompositeSymbol(0)"},
        {ID_COPY_COMPOSITE, "OnCopyCompositeSymbol(0)"},
        {ID_DELETE_COMPOSITE, "OnDeleteCompositeSymbol(0)"},
    };
    const std::vector<Case> templates = {
        {ID_ADD_TEMPLATE, "OnAddTemplate(1,0)"},
        {ID_EDIT_TEMPLATE, "OnEditTemplate(1,0)"},
        {ID_COPY_TEMPLATE, "OnCopyTemplate(1,0)"},
        {ID_DELETE_TEMPLATE, "OnDeleteTemplate(1,0)"},
    };
    AddSymbols({"AAA"});
    auto run = [this](CZorvGridView& view, const std::vector<Case>& cases) {
        view.SetMainFrame(&frame);
        view.GetGrid().SetCurRow(0);
        for (const Case& c : cases) {
            frame.calls.clear();
            EXPECT_TRUE(view.OnCmdMsg(c.command, CCmdTarget::kCommand, nullptr)) << c.call;
            EXPECT_EQ(frame.calls, (Texts{c.call}));
        }
        view.DestroyWindow();
    };
    auto composite = std::make_unique<CFormulaSymbol>();
    composite->tsSymbol = "ONE";
    ASSERT_TRUE(doc->GetFormulaEngine().AddSymbol(std::move(composite)));
    run(*Open<CZorvQuotesView>(), quotes);
    run(*Open<CZorvCompQuotesView>(), composites);
    run(*Open<CZorvCollectionTemplatesView>(), templates);
}

TEST_F(ZorvViewsTest, CommandsDoNothingWithoutFrameAndRowCommandsNothingWithoutSelection)
{
    CZorvQuotesView* view = Open<CZorvQuotesView>();
    AddSymbols({"AAA"});
    view->GetGrid().SetCurRow(0);
    PressKey(*view, VK_RETURN);  // no frame yet: nothing to call
    EXPECT_TRUE(frame.calls.empty());

    view->SetMainFrame(&frame);
    view->GetGrid().SetCurRow(-1);
    PressKey(*view, VK_RETURN);
    PressKey(*view, VK_DELETE);
    PressKey(*view, VK_INSERT);  // adding needs no row
    EXPECT_EQ(frame.calls, (Texts{"OnAddSymbol(1,-1)"}));
}

TEST_F(ZorvViewsTest, TwoHeaderClicksSortDescendingThenAscending)
{
    CZorvQuotesView* view = Open<CZorvQuotesView>();
    doc->options.m_sortDirection = 1;  // by TS/MS symbol
    AddSymbols({"BBB", "AAA", "CCC"});
    auto firstColumn = [&] {
        std::vector<std::string> names;
        for (int row = 0; row < view->GetGrid().GetRowCount(); ++row) {
            names.push_back(Row(*view, row)[0]);
        }
        return names;
    };

    ClickFirstHeader(*view);
    EXPECT_EQ(firstColumn(), (Texts{"CCC", "BBB", "AAA"}));
    EXPECT_EQ(view->GetGrid().GetSortMark(0), 1);
    ClickFirstHeader(*view);
    EXPECT_EQ(firstColumn(), (Texts{"AAA", "BBB", "CCC"}));
    EXPECT_EQ(view->GetGrid().GetSortMark(0), 0);
}

// Each header's text fits its column with the header's margins (three edges on either side) and
// room for a sort mark where one shows: in the system's font, and again after the user chose a
// larger one.
TEST_F(ZorvViewsTest, EveryHeaderTextFitsItsColumn)
{
    const auto clipped = [](CZorvGridView& view) {
        std::vector<std::string> found;
        HWND header = reinterpret_cast<HWND>(::SendMessageA(List(view), LVM_GETHEADER, 0, 0));
        HDC dc = ::GetDC(header);
        HGDIOBJ previous = ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageA(header, WM_GETFONT, 0, 0)));
        const int margins = 2 * 3 * ::GetSystemMetrics(SM_CXEDGE);
        const std::vector<std::string> headers = Headers(view);
        for (int column = 0; column < static_cast<int>(headers.size()); ++column) {
            const std::string& text = headers[static_cast<std::size_t>(column)];
            SIZE extent = {};
            ::GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &extent);
            RECT rect = {};
            ::SendMessageA(header, HDM_GETITEMRECT, column, reinterpret_cast<LPARAM>(&rect));
            const int mark = view.GetGrid().GetSortMark(column) == CGridCtrl::kSortNone ? 0 : extent.cy;
            if (rect.right - rect.left < extent.cx + margins + mark) {
                found.push_back(text + ": " + std::to_string(rect.right - rect.left) + " px for " +
                                std::to_string(extent.cx) + " px of text");
            }
        }
        ::SelectObject(dc, previous);
        ::ReleaseDC(header, dc);
        return found;
    };
    LOGFONTA large = {};
    large.lfHeight = -24;
    std::strcpy(large.lfFaceName, "Tahoma");
    const auto check = [&](CZorvGridView& view) {
        EXPECT_EQ(clipped(view), Texts{});
        view.SetGridFont(large);
        EXPECT_EQ(clipped(view), Texts{}) << "in a font of 24 pixels";
        view.DestroyWindow();
    };
    check(*Open<CZorvQuotesView>());
    check(*Open<CZorvCompQuotesView>());
    check(*Open<CZorvCollectionTemplatesView>());

    // A sort mark appearing later takes its room too.
    CZorvQuotesView* quotes = Open<CZorvQuotesView>();
    AddSymbols({"AAA"});
    quotes->GetGrid().SetGridFont(large);
    ClickFirstHeader(*quotes);
    EXPECT_NE(quotes->GetGrid().GetSortMark(0), CGridCtrl::kSortNone);
    EXPECT_EQ(clipped(*quotes), Texts{});
}

TEST_F(ZorvViewsTest, QuotesViewSwallowsTheMouseWheelOnly)
{
    CZorvQuotesView* view = Open<CZorvQuotesView>();
    MSG wheel = {List(*view), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0, 0, {}};
    MSG key = {List(*view), WM_KEYDOWN, VK_DOWN, 1, 0, {}};
    EXPECT_TRUE(view->PreTranslateMessage(&wheel));
    EXPECT_FALSE(view->PreTranslateMessage(&key));
}

}  // namespace
