#include "framework/afx/AfxRes.h"
#include "framework/afx/Archive.h"
#include "framework/afx/CmdUI.h"
#include "framework/afx/DocTemplate.h"
#include "framework/afx/Document.h"
#include "framework/afx/FrameWnd.h"
#include "framework/afx/StatusBar.h"
#include "framework/afx/ToolBar.h"
#include "framework/afx/View.h"
#include "framework/afx/WinApp.h"
#include "framework/afx/tests/ui/BoxAnswers.h"
#include "framework/afx/tests/ui/UiTestResource.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Who ran which command.
std::map<UINT, std::string> g_ranBy;

class TestDocument : public CDocument {
public:
    TestDocument()
    {
        AddCommand(ID_TEST_DOCUMENT, [] { g_ranBy[ID_TEST_DOCUMENT] = "document"; });
        AddCommand(ID_TEST_VIEW, [] { g_ranBy[ID_TEST_VIEW] = "document"; });
    }
    void Serialize(CArchive&) override {}
};

class TestView : public CView {
public:
    TestView()
    {
        AddCommand(ID_TEST_VIEW, [] { g_ranBy[ID_TEST_VIEW] = "view"; });
    }
    int updates = 0;
    void OnUpdate(CViewBase* sender, std::intptr_t hint, void* object) override
    {
        ++updates;
        CView::OnUpdate(sender, hint, object);
    }
};

class TestFrame : public CFrameWnd {
public:
    TestFrame()
    {
        AddCommand(ID_TEST_FRAME, [] { g_ranBy[ID_TEST_FRAME] = "frame"; });
        // The application has the command; the frame only says it is disabled.
        AddUpdateHandler(ID_TEST_APP, [](CCmdUI& ui) { ui.Enable(false); });
        AddCommand(ID_TEST_CHECKED, [] {}, [](CCmdUI& ui) { ui.SetCheck(1); });
    }
    CToolBar toolBar;
    CStatusBar statusBar;

protected:
    int OnCreate(CREATESTRUCTA* create) override
    {
        if (CFrameWnd::OnCreate(create) == -1 || !toolBar.Create(this) || !toolBar.LoadToolBar(IDR_TESTFRAME) ||
            !statusBar.Create(this)) {
            return -1;
        }
        static const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
        statusBar.SetIndicators(indicators, 4);
        DockControlBar(&toolBar);
        AddBottomBar(&statusBar);
        return 0;
    }
};

class TestApp : public CWinApp {
public:
    TestApp() : CWinApp("AfxUiTest")
    {
        AddCommand(ID_TEST_APP, [] { g_ranBy[ID_TEST_APP] = "app"; });
        AddDocTemplate(new CSingleDocTemplate(
            IDR_TESTFRAME, [] { return std::make_unique<TestDocument>(); }, [] { return new TestFrame; },
            [] { return new TestView; }));
    }
    ~TestApp() override
    {
        if (m_pMainWnd != nullptr) {
            m_pMainWnd->DestroyWindow();
        }
    }
    TestFrame& Frame() const { return *dynamic_cast<TestFrame*>(m_pMainWnd); }
    CDocument& Document() const { return *Frame().GetActiveDocument(); }
};

class FrameCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_ranBy.clear();
        app.OnFileNew();
        ASSERT_NE(app.m_pMainWnd, nullptr);
        ASSERT_NE(app.Frame().GetActiveView(), nullptr);
    }
    void Command(UINT id, WORD source = 0) const
    {
        app.m_pMainWnd->SendMessage(WM_COMMAND, MAKEWPARAM(id, source), 0);
    }
    HMENU TestMenu() const { return ::GetSubMenu(::GetMenu(app.m_pMainWnd->GetSafeHwnd()), 1); }
    UINT MenuState(UINT id) const { return ::GetMenuState(TestMenu(), id, MF_BYCOMMAND); }

    TestApp app;
};

TEST_F(FrameCommandTest, CommandsGoToViewDocumentFrameAndApplicationInThatOrder)
{
    const std::map<UINT, std::string> expected = {
        {ID_TEST_VIEW, "view"},  // the document has it too, but the view comes first
        {ID_TEST_DOCUMENT, "document"},
        {ID_TEST_FRAME, "frame"},
        {ID_TEST_APP, "app"},
    };
    for (const auto& [id, target] : expected) {
        Command(id);
    }
    Command(ID_TEST_NOBODY);
    EXPECT_EQ(g_ranBy, expected);
}

TEST_F(FrameCommandTest, MenuItemsFollowTheirUpdateHandlersAndUnhandledOnesAreDisabled)
{
    app.m_pMainWnd->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(TestMenu()), MAKELPARAM(1, FALSE));
    EXPECT_FALSE(MenuState(ID_TEST_VIEW) & MF_GRAYED);
    EXPECT_FALSE(MenuState(ID_TEST_DOCUMENT) & MF_GRAYED);
    EXPECT_FALSE(MenuState(ID_TEST_FRAME) & MF_GRAYED);
    EXPECT_TRUE(MenuState(ID_TEST_APP) & MF_GRAYED);
    EXPECT_TRUE(MenuState(ID_TEST_NOBODY) & MF_GRAYED);
    EXPECT_TRUE(MenuState(ID_TEST_CHECKED) & MF_CHECKED);
}

TEST_F(FrameCommandTest, IdleUpdatesToolBarButtonsTheSameWay)
{
    app.OnIdle(0);
    const CToolBar& bar = app.Frame().toolBar;
    EXPECT_TRUE(bar.IsButtonEnabled(ID_TEST_VIEW));
    EXPECT_TRUE(bar.IsButtonEnabled(ID_TEST_FRAME));
    EXPECT_FALSE(bar.IsButtonEnabled(ID_TEST_APP));
    EXPECT_FALSE(bar.IsButtonEnabled(ID_TEST_NOBODY));
    EXPECT_TRUE(bar.IsButtonChecked(ID_TEST_CHECKED));
    EXPECT_EQ(CToolBar::ToolTipText(ID_TEST_VIEW), "View tip");
}

// The button's pixels as the bar paints them, on a magenta ground; x and y from its centre.
class PaintedButton {
public:
    PaintedButton(const CToolBar& bar, UINT id)
    {
        RECT client = {};
        ::GetClientRect(bar.GetSafeHwnd(), &client);
        RECT button = {};
        bar.GetItemRect(bar.CommandToIndex(id), &button);
        m_centre = POINT{(button.left + button.right) / 2, (button.top + button.bottom) / 2};
        HDC screen = ::GetDC(nullptr);
        m_dc = ::CreateCompatibleDC(screen);
        m_bitmap = ::CreateCompatibleBitmap(screen, client.right, client.bottom);
        ::ReleaseDC(nullptr, screen);
        m_old = ::SelectObject(m_dc, m_bitmap);
        HBRUSH ground = ::CreateSolidBrush(RGB(255, 0, 255));
        ::FillRect(m_dc, &client, ground);
        ::DeleteObject(ground);
        ::SendMessageA(bar.GetSafeHwnd(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(m_dc), PRF_CLIENT);
    }
    ~PaintedButton()
    {
        ::SelectObject(m_dc, m_old);
        ::DeleteObject(m_bitmap);
        ::DeleteDC(m_dc);
    }
    COLORREF At(int x, int y) const { return ::GetPixel(m_dc, m_centre.x + x, m_centre.y + y); }

private:
    POINT m_centre = {};
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
};

TEST_F(FrameCommandTest, DisabledToolBarButtonShowsItsImageGreyedNotAFlatSquare)
{
    app.OnIdle(0);
    const CToolBar& bar = app.Frame().toolBar;
    ASSERT_FALSE(bar.IsButtonEnabled(ID_TEST_NOBODY));
    // The image's black square shows as a greyed shape; the grey around it is masked out, so
    // there the button's own ground shows, as beside the image. The whole image area in one
    // colour is the fault.
    const PaintedButton disabled(bar, ID_TEST_NOBODY);
    EXPECT_NE(disabled.At(0, 0), disabled.At(-6, -5));
    EXPECT_NE(disabled.At(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(disabled.At(-6, -5), disabled.At(-10, 0));
    // Enabled, the square keeps its black and the grey around it is masked out the same way.
    const PaintedButton enabled(bar, ID_TEST_VIEW);
    EXPECT_EQ(enabled.At(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(enabled.At(-6, -5), enabled.At(-10, 0));
}

TEST_F(FrameCommandTest, DisabledCommandDoesNotRunFromAnAccelerator)
{
    Command(ID_TEST_APP, 1);
    Command(ID_TEST_FRAME, 1);
    EXPECT_EQ(g_ranBy.count(ID_TEST_APP), 0u);
    EXPECT_EQ(g_ranBy[ID_TEST_FRAME], "frame");
}

TEST_F(FrameCommandTest, LayoutPutsToolBarOnTopStatusBarBelowAndTheViewBetween)
{
    TestFrame& frame = app.Frame();
    frame.MoveWindow(0, 0, 600, 400);
    RECT client = {};
    frame.GetClientRect(&client);
    RECT bar = {};
    RECT status = {};
    RECT view = {};
    ::GetWindowRect(frame.toolBar.GetSafeHwnd(), &bar);
    ::GetWindowRect(frame.statusBar.GetSafeHwnd(), &status);
    ::GetWindowRect(frame.GetActiveView()->GetSafeHwnd(), &view);
    EXPECT_EQ(view.top, bar.bottom);
    EXPECT_EQ(view.bottom, status.top);
    EXPECT_GT(bar.bottom - bar.top, 0);
    EXPECT_GT(status.bottom - status.top, 0);
    EXPECT_EQ(status.right - status.left, client.right);
}

TEST_F(FrameCommandTest, KeyIndicatorsShowTheirStringOnlyWhileTheKeyIsOn)
{
    CStatusBar& bar = app.Frame().statusBar;
    ASSERT_EQ(bar.GetCount(), 4);
    EXPECT_EQ(bar.GetPaneText(1), "CAP");
    UINT id = 0;
    UINT style = 0;
    int width = 0;
    bar.GetPaneInfo(1, id, style, width);
    EXPECT_EQ(id, static_cast<UINT>(ID_INDICATOR_CAPS));
    EXPECT_EQ(width, bar.GetTextWidth("CAP"));
    bar.GetPaneInfo(0, id, style, width);
    EXPECT_TRUE(style & SBPS_STRETCH);

    app.OnIdle(0);
    const bool capsOn = (::GetKeyState(VK_CAPITAL) & 1) != 0;
    char shown[32] = {};
    bar.SendMessage(SB_GETTEXTA, 1, reinterpret_cast<LPARAM>(shown));
    EXPECT_EQ(std::string(shown), capsOn ? "CAP" : "");
    EXPECT_EQ((bar.GetPaneStyle(1) & SBPS_DISABLED) != 0, !capsOn);
    // The text stays known while it is not shown.
    EXPECT_EQ(bar.GetPaneText(1), "CAP");
}

TEST_F(FrameCommandTest, ClosingAModifiedDocumentAsksAndCancelKeepsEverything)
{
    CDocument& document = app.Document();
    document.SetModifiedFlag(true);
    HWND frame = app.m_pMainWnd->GetSafeHwnd();
    {
        BoxAnswers boxes({afx::kIdCancel});
        ::SendMessageA(frame, WM_CLOSE, 0, 0);
        ASSERT_EQ(boxes.Texts().size(), 1u);
        EXPECT_EQ(boxes.Texts()[0], "Save changes to Untitled?");
    }
    EXPECT_TRUE(::IsWindow(frame));
    EXPECT_EQ(app.m_pMainWnd->GetSafeHwnd(), frame);
    EXPECT_TRUE(document.IsModified());
    {
        BoxAnswers boxes({afx::kIdNo});
        ::SendMessageA(frame, WM_CLOSE, 0, 0);
        EXPECT_EQ(boxes.Texts().size(), 1u);
    }
    EXPECT_FALSE(::IsWindow(frame));
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    MSG quit = {};
    EXPECT_TRUE(::PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

TEST_F(FrameCommandTest, NewDocumentReusesTheDocumentAfterItsPromptAndUpdatesTheViews)
{
    CDocument* first = &app.Document();
    auto* view = dynamic_cast<TestView*>(app.Frame().GetActiveView());
    const int updatesBefore = view->updates;
    first->SetModifiedFlag(true);
    {
        BoxAnswers boxes({afx::kIdCancel});
        app.OnFileNew();
        EXPECT_EQ(boxes.Texts().size(), 1u);
        EXPECT_TRUE(first->IsModified());
    }
    {
        BoxAnswers boxes({afx::kIdNo});
        app.OnFileNew();
    }
    EXPECT_EQ(&app.Document(), first);
    EXPECT_FALSE(first->IsModified());
    EXPECT_GT(view->updates, updatesBefore);
    EXPECT_EQ(app.m_pMainWnd->GetWindowText(), "Untitled - Afx Test");
}

}  // namespace
