#include "framework/afx/CmdTarget.h"
#include "framework/afx/CmdUI.h"
#include "framework/afx/CommandLineInfo.h"
#include "framework/afx/DataExchangeText.h"
#include "framework/afx/RecentFileList.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>
#include <vector>

namespace {

class Target : public CCmdTarget {
public:
    Target()
    {
        AddCommand(1, [this] { ++runs; });
        AddCommand(2, [this] { ++runs; }, [](CCmdUI& ui) { ui.Enable(false); });
        AddUpdateHandler(3, [](CCmdUI& ui) { ui.SetCheck(1); });
    }
    int runs = 0;
};

TEST(CmdTargetTest, ListedCommandsRunAndReportTheirState)
{
    Target target;
    CCmdUI plain(1);
    CCmdUI disabled(2);
    CCmdUI stateOnly(3);
    CCmdUI unknown(4);
    EXPECT_TRUE(target.OnCmdMsg(1, CCmdTarget::kUpdateCommandUi, &plain));
    EXPECT_TRUE(plain.IsEnabled());
    EXPECT_TRUE(target.OnCmdMsg(2, CCmdTarget::kUpdateCommandUi, &disabled));
    EXPECT_FALSE(disabled.IsEnabled());
    EXPECT_TRUE(target.OnCmdMsg(3, CCmdTarget::kUpdateCommandUi, &stateOnly));
    EXPECT_EQ(stateOnly.GetCheck(), 1);
    EXPECT_FALSE(target.OnCmdMsg(4, CCmdTarget::kUpdateCommandUi, &unknown));

    EXPECT_TRUE(target.OnCmdMsg(1, CCmdTarget::kCommand, nullptr));
    // A command with only a state handler is not run here: it goes on along the route.
    EXPECT_FALSE(target.OnCmdMsg(3, CCmdTarget::kCommand, nullptr));
    EXPECT_FALSE(target.OnCmdMsg(4, CCmdTarget::kCommand, nullptr));
    EXPECT_EQ(target.runs, 1);
}

TEST(CommandLineInfoTest, SplitsLikeTheRuntimeAndTakesTheFileAndSplashFlag)
{
    const std::map<std::string, std::vector<std::string>> lines = {
        {"", {}},
        {"  a  b ", {"a", "b"}},
        {"\"C:\\My Files\\set.qvs\" /nologo", {"C:\\My Files\\set.qvs", "/nologo"}},
        {"a\\\\\"b c\"", {"a\\b c"}},
        {"a\\\"b", {"a\"b"}},
        {"\"unterminated quote", {"unterminated quote"}},
        {"\"\"", {""}},
    };
    for (const auto& [line, expected] : lines) {
        EXPECT_EQ(CCommandLineInfo::SplitCommandLine(line), expected) << line;
    }

    CCommandLineInfo none;
    none.ParseArguments({});
    EXPECT_EQ(none.m_nShellCommand, CCommandLineInfo::FileNew);
    EXPECT_TRUE(none.m_bShowSplash);

    CCommandLineInfo open;
    open.ParseArguments({"-NOLOGO", "first.qvs", "second.qvs"});
    EXPECT_EQ(open.m_nShellCommand, CCommandLineInfo::FileOpen);
    EXPECT_EQ(open.m_strFileName, "first.qvs");
    EXPECT_FALSE(open.m_bShowSplash);
}

TEST(CommandLineTest, ThePrintVerbsPrintTheFileWithoutTheSplash)
{
    struct Case {
        std::vector<std::string> arguments;
        CCommandLineInfo::ShellCommand command;
        const char* file;
        const char* printer;
        const char* driver;
        const char* port;
    };
    const Case cases[] = {
        // What the registered verbs pass.
        {{"/p", "C:\\sets\\a.qvs"}, CCommandLineInfo::FilePrint, "C:\\sets\\a.qvs", "", "", ""},
        {{"/pt", "a.qvs", "Office Laser", "winspool", "LPT1:"}, CCommandLineInfo::FilePrintTo, "a.qvs", "Office Laser",
         "winspool", "LPT1:"},
        {{"-P", "a.qvs"}, CCommandLineInfo::FilePrint, "a.qvs", "", "", ""},
        // The printer without its driver and port is still the printer asked for.
        {{"/pt", "a.qvs", "Office Laser"}, CCommandLineInfo::FilePrintTo, "a.qvs", "Office Laser", "", ""},
        // Without a printer "/pt" prints where "/p" does; without a file there is nothing to print.
        {{"/pt", "a.qvs"}, CCommandLineInfo::FilePrint, "a.qvs", "", "", ""},
        {{"/p"}, CCommandLineInfo::FileNew, "", "", "", ""},
        // A plain open takes no printer from the words after the file.
        {{"a.qvs", "b.qvs"}, CCommandLineInfo::FileOpen, "a.qvs", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        CCommandLineInfo info;
        info.ParseArguments(c.arguments);
        EXPECT_EQ(info.m_nShellCommand, c.command);
        EXPECT_EQ(info.m_strFileName, c.file);
        EXPECT_EQ(info.m_strPrinterName, c.printer);
        EXPECT_EQ(info.m_strDriverName, c.driver);
        EXPECT_EQ(info.m_strPortName, c.port);
        const bool print = c.arguments.front() == "/p" || c.arguments.front() == "/pt" || c.arguments.front() == "-P";
        EXPECT_EQ(info.m_bShowSplash, !print);
    }
}

TEST(DataExchangeTextTest, NumbersAreReadWholeOrRefused)
{
    struct Case {
        const char* text;
        long long min;
        long long max;
        bool accepted;
        long long value;
    };
    const Case cases[] = {
        {"42", INT_MIN, INT_MAX, true, 42},     {" -7 ", INT_MIN, INT_MAX, true, -7},
        {"+3", INT_MIN, INT_MAX, true, 3},      {"", INT_MIN, INT_MAX, false, 0},
        {"-", INT_MIN, INT_MAX, false, 0},      {"1.5", INT_MIN, INT_MAX, false, 0},
        {"12x", INT_MIN, INT_MAX, false, 0},    {"2147483648", INT_MIN, INT_MAX, false, 0},
        {"-1", 0, UINT_MAX, false, 0},          {"4294967295", 0, UINT_MAX, true, 4294967295LL},
        {"99999999999999999999", LLONG_MIN, LLONG_MAX, false, 0},
    };
    for (const Case& c : cases) {
        long long value = -99;
        EXPECT_EQ(afx::ParseInteger(c.text, c.min, c.max, value), c.accepted) << c.text;
        EXPECT_EQ(value, c.accepted ? c.value : -99) << c.text;
    }
    double number = 0;
    EXPECT_TRUE(afx::ParseDouble(" 0.1 ", number));
    EXPECT_EQ(number, 0.1);
    EXPECT_TRUE(afx::ParseDouble("-2.5e3", number));
    EXPECT_EQ(number, -2500.0);
    for (const char* refused : {"", "1,5", "inf", "nan", "0x10", "1e999", "1.2.3"}) {
        EXPECT_FALSE(afx::ParseDouble(refused, number)) << refused;
    }
    for (double value : {0.1, 2.0, 1e20, -3.25, 1.0 / 3.0}) {
        double back = 0;
        ASSERT_TRUE(afx::ParseDouble(afx::FormatDouble(value), back));
        EXPECT_EQ(back, value);
    }
    EXPECT_EQ(afx::FormatDouble(0.1), "0.1");
}

TEST(RecentFileListTest, NewestFirstWithoutDoublesAndCapped)
{
    CRecentFileList list(3);
    for (const char* path : {"C:\\a", "C:\\b", "C:\\c", "C:\\d", "c:\\B", ""}) {
        list.Add(path);
    }
    ASSERT_EQ(list.GetCount(), 3u);
    EXPECT_EQ(list[0], "c:\\B");
    EXPECT_EQ(list[1], "C:\\d");
    EXPECT_EQ(list[2], "C:\\c");
    EXPECT_EQ(CRecentFileList(40).GetSize(), CRecentFileList::kMaxSize);

    std::map<std::string, std::string> profile;
    list.Remove(1);
    list.WriteTo([&](const std::string& entry, const std::string& value) { profile[entry] = value; });
    EXPECT_EQ(profile, (std::map<std::string, std::string>{{"File1", "c:\\B"}, {"File2", "C:\\c"}, {"File3", ""}}));

    // Reading skips gaps and doubles a hand-edited profile may hold.
    const std::map<std::string, std::string> edited = {{"File1", "x"}, {"File2", ""}, {"File3", "X"}};
    CRecentFileList read(3);
    read.ReadFrom([&](const std::string& entry) {
        const auto found = edited.find(entry);
        return found == edited.end() ? std::string() : found->second;
    });
    ASSERT_EQ(read.GetCount(), 1u);
    EXPECT_EQ(read[0], "x");

    CRecentFileList menu(12);
    for (int i = 12; i >= 1; --i) {
        menu.Add("f" + std::to_string(i) + "&g");
    }
    EXPECT_EQ(menu.GetMenuText(0), "&1 f1&&g");
    EXPECT_EQ(menu.GetMenuText(9), "1&0 f10&&g");
}

}  // namespace
