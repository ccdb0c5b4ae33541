// The small dialogs, the About box and the splash window in this process: the test types into
// the edits, clicks check boxes and OK as the user does, answers the message boxes through the
// recorder, and checks what the caller gets.
#include "server/app/dialogs/AboutDlg.h"
#include "server/app/dialogs/AppDlg.h"
#include "server/app/dialogs/DialogsRes.h"
#include "server/app/dialogs/DllDlg.h"
#include "server/app/dialogs/FindReplaceSymbolDlg.h"
#include "server/app/dialogs/SplashWnd.h"
#include "server/app/dialogs/WaitAppDlg.h"
#include "server/app/dialogs/WarningDlg.h"
#include "server/app/dialogs/tests/MessageBoxRecorder.h"

#include "framework/afx/DataExchangeText.h"
#include "framework/testing/Controls.h"
#include "framework/testing/FileText.h"
#include "framework/testing/MessageBoxes.h"
#include "framework/testing/TestProcess.h"
#include "framework/testing/WindowSearch.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

void Pump()
{
    MSG message;
    while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&message);
        ::DispatchMessageA(&message);
    }
}

// A dialog opened modeless, as the user sees it; it is ended at the end of the test.
template <class Dialog>
class CShownDialog {
public:
    explicit CShownDialog(Dialog& dialog) : m_dialog(dialog)
    {
        EXPECT_TRUE(dialog.Create());
        dialog.ShowWindow(SW_SHOW);
        Pump();
    }
    ~CShownDialog()
    {
        if (m_dialog.m_hWnd != nullptr) {
            m_dialog.DestroyWindow();
        }
    }

    HWND Item(int id) const { return ::GetDlgItem(m_dialog.m_hWnd, id); }
    void Type(int id, const std::string& text) const { ::SetWindowTextA(Item(id), text.c_str()); }
    std::string Text(int id) const { return m_dialog.GetDlgItemText(id); }
    // A click on a check box toggles it and tells the dialog, as the mouse does.
    void Click(int id) const
    {
        ::SendMessageA(Item(id), BM_CLICK, 0, 0);
        Pump();
    }
    void SetChecked(int id, bool checked) const
    {
        if ((::SendMessageA(Item(id), BM_GETCHECK, 0, 0) == BST_CHECKED) != checked) {
            Click(id);
        }
    }
    bool IsEnabled(int id) const { return ::IsWindowEnabled(Item(id)) != FALSE; }
    // OK; true when the dialog closed with it.
    bool PressOk() const
    {
        Click(IDOK);
        return m_dialog.m_hWnd == nullptr && m_dialog.GetResult() == IDOK;
    }

private:
    Dialog& m_dialog;
};

TEST(AppDlgTest, OkValidatesNamePathAndPause)
{
    struct Case {
        const char* what;
        std::string name;
        std::string path;
        bool wait;
        std::string pause;
        bool closes;
        Texts boxes;
    };
    const std::vector<Case> cases = {
        {"no name", "", "C:\\tools\\calc.exe", false, "1000", false, {"Please type name of appliction!"}},
        {"no path", "Calc", "", false, "1000", false, {"Please select application to strt!"}},
        {"no wait", "Calc", "C:\\tools\\calc.exe", false, "0", true, {}},
        {"wait 0 ms", "Calc", "C:\\tools\\calc.exe", true, "0", false, {"Please type pause above 0 milliseconds!"}},
        {"wait 1 ms", "Calc", "C:\\tools\\calc.exe", true, "1", true, {}},
        {"pause not a number", "Calc", "C:\\tools\\calc.exe", true, "", false, {afx::UnsignedRangeMessage(0, UINT_MAX)}},
    };
    for (const Case& c : cases) {
        CMessageBoxRecorder recorder;
        CAppDlg dialog;
        dialog.m_pause = 1000;
        {
            CShownDialog shown(dialog);
            shown.Type(IDC_NAME, c.name);
            shown.Type(IDC_PATH, c.path);
            shown.SetChecked(IDC_WAIT_FOR_START, c.wait);
            shown.Type(IDC_PAUSE, c.pause);
            EXPECT_EQ(shown.PressOk(), c.closes) << c.what;
        }
        EXPECT_EQ(recorder.Texts(), c.boxes) << c.what;
        if (c.closes) {
            EXPECT_EQ(dialog.m_name, c.name);
            EXPECT_EQ(dialog.m_path, c.path);
            EXPECT_EQ(dialog.m_waitForStart, c.wait ? 1 : 0);
            EXPECT_EQ(std::to_string(dialog.m_pause), c.pause) << c.what;
        }
    }
}

TEST(AppDlgTest, PauseIsTypedOnlyWhileWaitingAndNameIsFixedInEditMode)
{
    CMessageBoxRecorder recorder;
    CAppDlg dialog;
    dialog.m_editMode = 1;
    dialog.m_name = "Calc";
    CShownDialog shown(dialog);
    EXPECT_FALSE(shown.IsEnabled(IDC_NAME));
    EXPECT_EQ(shown.Text(IDC_NAME), "Calc");
    EXPECT_FALSE(shown.IsEnabled(IDC_PAUSE));
    shown.Click(IDC_WAIT_FOR_START);
    EXPECT_TRUE(shown.IsEnabled(IDC_PAUSE));
    shown.Click(IDC_WAIT_FOR_START);
    EXPECT_FALSE(shown.IsEnabled(IDC_PAUSE));
    EXPECT_TRUE(recorder.boxes.empty());
}

TEST(DllDlgTest, OkNeedsNameAndPath)
{
    struct Case {
        std::string name;
        std::string path;
        bool closes;
    };
    const std::vector<Case> cases = {
        {"", "C:\\filters\\f.dll", false},
        {"Filter", "", false},
        {"", "", false},
        {"Filter", "C:\\filters\\f.dll", true},
    };
    for (const Case& c : cases) {
        CMessageBoxRecorder recorder;
        CDllDlg dialog;
        {
            CShownDialog shown(dialog);
            shown.Type(IDC_NAME, c.name);
            shown.Type(IDC_PATH, c.path);
            EXPECT_EQ(shown.PressOk(), c.closes) << c.name << "|" << c.path;
        }
        EXPECT_EQ(recorder.Texts(), c.closes ? Texts{} : Texts{"Please fill Path and Name of DLL!"});
        if (c.closes) {
            EXPECT_EQ(dialog.m_name, c.name);
            EXPECT_EQ(dialog.m_path, c.path);
        }
    }
}

TEST(FindReplaceSymbolDlgTest, OkRefusesACheckedFindBoxWithoutText)
{
    const std::string ts = "Please type substring to search for TS/MS symbol";
    const std::string vendor = "Please type substring to search for Vendor symbol";
    struct Case {
        bool findTs;
        std::string tsText;
        bool findVendor;
        std::string vendorText;
        bool closes;
        Texts boxes;
    };
    const std::vector<Case> cases = {
        {false, "", false, "", true, {}},
        {true, "", false, "", false, {ts}},
        {false, "", true, "", false, {vendor}},
        {true, "", true, "", false, {ts}},
        {true, "ES", true, "", false, {vendor}},
        {true, "ES", true, "ESZ", true, {}},
        {false, "", false, "unchecked text is not judged", true, {}},
    };
    for (const Case& c : cases) {
        CMessageBoxRecorder recorder;
        CFindReplaceSymbolDlg dialog;
        {
            CShownDialog shown(dialog);
            shown.SetChecked(IDC_FIND_TS_CHECK, c.findTs);
            shown.Type(IDC_FIND_TS, c.tsText);
            shown.SetChecked(IDC_FIND_VENDOR_CHECK, c.findVendor);
            shown.Type(IDC_FIND_VENDOR, c.vendorText);
            EXPECT_EQ(shown.PressOk(), c.closes) << c.tsText << "|" << c.vendorText;
        }
        EXPECT_EQ(recorder.Texts(), c.boxes);
        if (c.closes) {
            EXPECT_EQ(dialog.m_values.findInTsSymbol, c.findTs);
            EXPECT_EQ(dialog.m_values.findTsSymbol, c.tsText);
            EXPECT_EQ(dialog.m_values.findInVendorSymbol, c.findVendor);
            EXPECT_EQ(dialog.m_values.findVendorSymbol, c.vendorText);
        }
    }
}

TEST(FindReplaceSymbolDlgTest, EachCheckBoxGovernsItsEditAndTheCallerGetsEveryValue)
{
    CMessageBoxRecorder recorder;
    CFindReplaceSymbolDlg dialog;
    CShownDialog shown(dialog);
    const int pairs[][2] = {{IDC_FIND_TS_CHECK, IDC_FIND_TS},
                            {IDC_FIND_VENDOR_CHECK, IDC_FIND_VENDOR},
                            {IDC_REPLACE_TS_CHECK, IDC_REPLACE_TS},
                            {IDC_REPLACE_VENDOR_CHECK, IDC_REPLACE_VENDOR}};
    for (const auto& pair : pairs) {
        EXPECT_TRUE(shown.IsEnabled(pair[1])) << pair[1];  // the edits start enabled
        shown.Click(pair[0]);
        EXPECT_TRUE(shown.IsEnabled(pair[1])) << pair[1];
        shown.Click(pair[0]);
        EXPECT_FALSE(shown.IsEnabled(pair[1])) << pair[1];
        shown.Click(pair[0]);
    }
    shown.Type(IDC_FIND_TS, "ES");
    shown.Type(IDC_FIND_VENDOR, "ESZ");
    shown.Type(IDC_REPLACE_TS, "NQ");
    shown.Type(IDC_REPLACE_VENDOR, "NQZ");
    ASSERT_TRUE(shown.PressOk());
    const SFindReplaceValues& v = dialog.m_values;
    EXPECT_EQ((Texts{v.findTsSymbol, v.findVendorSymbol, v.replaceTsSymbol, v.replaceVendorSymbol}),
              (Texts{"ES", "ESZ", "NQ", "NQZ"}));
    EXPECT_TRUE(v.findInTsSymbol && v.findInVendorSymbol && v.replaceInTsSymbol && v.replaceInVendorSymbol);
}

TEST(WarningDlgTest, ShowsTheCallersLinesAndOkCloses)
{
    CWarningDlg dialog;
    dialog.m_text = "Unable to replace! Symbols already exist:\r\n\r\nES with NQ\r\n";
    CShownDialog shown(dialog);
    EXPECT_EQ(shown.Text(IDC_WARNING_TEXT), dialog.m_text);
    EXPECT_EQ(::SendMessageA(shown.Item(IDC_WARNING_TEXT), EM_GETLINECOUNT, 0, 0), 4);
    EXPECT_TRUE(shown.PressOk());
}

TEST(WaitAppDlgTest, NamesEachAnnouncedProgramFromTheCopiedBytesOnly)
{
    CWaitAppDlg dialog;
    CShownDialog shown(dialog);
    EXPECT_EQ(shown.Text(IDC_WAIT_TEXT), "Starting application ");

    auto announce = [&](const std::string& bytes) {
        COPYDATASTRUCT data = {0, static_cast<DWORD>(bytes.size()), const_cast<char*>(bytes.data())};
        ::SendMessageA(dialog.m_hWnd, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
        return shown.Text(IDC_WAIT_TEXT);
    };
    EXPECT_EQ(announce(std::string("Calc\0", 5)), "Starting application Calc");
    EXPECT_EQ(announce("Notepad"), "Starting application Notepad");  // no NUL: only cbData bytes
    EXPECT_EQ(announce(std::string("A\0B", 3)), "Starting application A");
    EXPECT_EQ(announce(""), "Starting application ");
}

TEST(AboutDlgTest, TitleAndBuildFromTheProgramsVersion)
{
    CAboutDlg dialog;
    CShownDialog shown(dialog);
    EXPECT_EQ(dialog.GetWindowText(), "Quoriant RT 3.2 for IB");
    EXPECT_EQ(shown.Text(IDC_BUILD), "Build 3.2.12.7");
    EXPECT_EQ(CAboutDlg::BuildText("C:\\no such folder\\zorv.exe"), "");
    EXPECT_TRUE(shown.PressOk());
}

class SplashWndTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (CSplashWnd* splash = CSplashWnd::GetCurrent()) {
            splash->HideSplashScreen();
        }
        CSplashWnd::EnableSplashScreen(false);
    }

    static MSG Message(UINT message) { return MSG{nullptr, message, 0, 0, 0, {}}; }
};

TEST_F(SplashWndTest, ShownOnlyWhenEnabledAndOnlyOnce)
{
    CSplashWnd::ShowSplashScreen();
    EXPECT_EQ(CSplashWnd::GetCurrent(), nullptr);

    CSplashWnd::EnableSplashScreen();
    CSplashWnd::ShowSplashScreen();
    CSplashWnd* splash = CSplashWnd::GetCurrent();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->IsWindowVisible());
    RECT rect = {};
    splash->GetWindowRect(&rect);
    EXPECT_EQ(rect.right - rect.left, 420);  // the bitmap's own size
    EXPECT_EQ(rect.bottom - rect.top, 260);
    CSplashWnd::ShowSplashScreen();
    EXPECT_EQ(CSplashWnd::GetCurrent(), splash);
}

TEST_F(SplashWndTest, KeyOrButtonHidesItAndIsSwallowedOtherMessagesPass)
{
    CSplashWnd::EnableSplashScreen();
    for (const UINT hiding : {WM_KEYDOWN, WM_SYSKEYDOWN, WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN,
                              WM_NCLBUTTONDOWN, WM_NCRBUTTONDOWN, WM_NCMBUTTONDOWN}) {
        CSplashWnd::ShowSplashScreen();
        ASSERT_NE(CSplashWnd::GetCurrent(), nullptr);
        MSG passing = Message(WM_MOUSEMOVE);
        EXPECT_FALSE(CSplashWnd::PreTranslateAppMessage(&passing));
        MSG message = Message(hiding);
        EXPECT_TRUE(CSplashWnd::PreTranslateAppMessage(&message)) << hiding;
        EXPECT_EQ(CSplashWnd::GetCurrent(), nullptr) << hiding;
        EXPECT_FALSE(CSplashWnd::PreTranslateAppMessage(&message)) << hiding;  // nothing left to hide
    }
}

}  // namespace

namespace {

// The external-application editor in its own program, driven from outside as the user does:
// the pause of 0 ms is answered with a message the user must close, and the dialog stays
// until a real pause is typed.
TEST(AppDlgDrivenTest, ZeroPauseIsExplainedAndTheCallerGetsTheValuesAfterOk)
{
    using namespace gui_driver;
    char temp[MAX_PATH] = {};
    ::GetTempPathA(sizeof temp, temp);
    const std::string valuesFile = std::string(temp) + "app_dlg_values.txt";
    ::DeleteFileA(valuesFile.c_str());
    CTestProcess host;
    ASSERT_TRUE(host.Start("\"" + GetProgramFolder() + "zorv-dialogs-host.exe\" app \"" + valuesFile + "\""));
    HWND dialog = FindTopWindow(host.GetPid(), "#32770", "External application");
    ASSERT_NE(dialog, nullptr);

    ASSERT_TRUE(SetText(FindChild(dialog, IDC_NAME), "Calculator"));
    ASSERT_TRUE(SetText(FindChild(dialog, IDC_PATH), "C:\\windows\\system32\\calc.exe"));
    ASSERT_TRUE(SetCheck(FindChild(dialog, IDC_WAIT_FOR_START), true));
    ASSERT_TRUE(SetText(FindChild(dialog, IDC_PAUSE), "0"));
    ClickButton(FindChild(dialog, IDOK));
    HWND box = FindMessageBox(host.GetPid());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(GetMessageBoxText(box), "Please type pause above 0 milliseconds!");
    ASSERT_TRUE(AnswerMessageBox(box, IDOK));
    EXPECT_TRUE(WaitUntil([&] { return FindMessageBox(host.GetPid(), 0) == nullptr; }));
    EXPECT_TRUE(::IsWindowVisible(dialog));

    ASSERT_TRUE(SetText(FindChild(dialog, IDC_PAUSE), "250"));
    ClickButton(FindChild(dialog, IDOK));
    DWORD exitCode = 0;
    ASSERT_TRUE(host.WaitForExit(kDefaultTimeoutMs, &exitCode));
    EXPECT_EQ(exitCode, static_cast<DWORD>(IDOK));
    EXPECT_EQ(ReadFileText(valuesFile), std::optional<std::string>("Calculator\nC:\\windows\\system32\\calc.exe\n0\n1\n250\n"));
    ::DeleteFileA(valuesFile.c_str());
}

}  // namespace
