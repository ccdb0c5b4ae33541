// A view's print job as the framework runs it: every page the view has, on the program's
// printer, while the program's own messages go on between the pages and the user's input
// waits. The printer is a test printer whose port is a file.
#include "framework/afx/Archive.h"
#include "framework/afx/DocTemplate.h"
#include "framework/afx/Document.h"
#include "framework/afx/FrameWnd.h"
#include "framework/afx/PrintInfo.h"
#include "framework/afx/View.h"
#include "framework/afx/WinApp.h"
#include "framework/afx/tests/ui/UiTestResource.h"
#include "framework/testing/FileText.h"
#include "framework/testing/TestPrinter.h"
#include "framework/testing/WaitUntil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr UINT kPing = WM_APP + 7;

class PlainDocument : public CDocument {
public:
    void Serialize(CArchive&) override {}
};

// Three pages; each posts a message to the view, as another thread posts to a program.
class PagedView : public CView {
public:
    static constexpr UINT kPages = 3;

    bool OnPreparePrinting(CPrintInfo&) override { return true; }
    void OnBeginPrinting(HDC, CPrintInfo& info) override { info.SetMaxPage(kPages); }
    void OnPrint(HDC dc, CPrintInfo& info) override
    {
        pingsBeforePage.push_back(pings);
        frameEnabledOnPage.push_back(::IsWindowEnabled(GetParentFrame()->GetSafeHwnd()) != FALSE);
        const std::string text = "Page " + std::to_string(info.m_nCurPage);
        ::TextOutA(dc, info.m_rectDraw.right / 10, info.m_rectDraw.bottom / 10, text.c_str(), static_cast<int>(text.size()));
        PostMessage(kPing);
    }

    int pings = 0;
    std::vector<int> pingsBeforePage;
    std::vector<bool> frameEnabledOnPage;

protected:
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override
    {
        if (message == kPing) {
            ++pings;
            *result = 0;
            return TRUE;
        }
        return CView::OnMessage(message, wParam, lParam, result);
    }
};

class PrintingApp : public CWinApp {
public:
    PrintingApp() : CWinApp("AfxPrintTest")
    {
        AddDocTemplate(new CSingleDocTemplate(
            IDR_TESTFRAME, [] { return std::make_unique<PlainDocument>(); }, [] { return new CFrameWnd; },
            [] { return new PagedView; }));
    }
    ~PrintingApp() override
    {
        if (m_pMainWnd != nullptr) {
            m_pMainWnd->DestroyWindow();
        }
    }
    PagedView& View() const { return *dynamic_cast<PagedView*>(dynamic_cast<CFrameWnd*>(m_pMainWnd)->GetActiveView()); }
};

TEST(ViewPrintingTest, EveryPagePrintsWhileTheProgramsMessagesRunAndInputWaits)
{
    char temp[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, temp);
    gui_driver::CTestPrinter printer("Afx Print Test " + std::to_string(::GetCurrentProcessId()),
                                     std::string(temp) + "afx-print-test.ps");
    ASSERT_TRUE(printer.IsReady()) << printer.Error();
    PrintingApp app;
    app.OnFileNew();
    ASSERT_NE(app.m_pMainWnd, nullptr);
    app.GetPrinterChoice().Select(printer.Name(), "winspool", printer.OutputPath());

    PagedView& view = app.View();
    view.OnFilePrintDirect();

    // Page 2 and 3 each saw the message the page before posted: the queue ran between pages.
    EXPECT_EQ(view.pingsBeforePage, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(view.frameEnabledOnPage, (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(::IsWindowEnabled(app.m_pMainWnd->GetSafeHwnd()));
    std::string job;
    EXPECT_TRUE(gui_driver::WaitUntil([&] {
        job = gui_driver::ReadFileText(printer.OutputPath()).value_or(std::string());
        return job.find("%%EOF") != std::string::npos;
    }));
    EXPECT_NE(job.find("%%Pages: 3"), std::string::npos);
}

}  // namespace
