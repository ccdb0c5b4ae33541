// The group operations in zorv as a user runs them: "Set reconnection information" and "Set
// data recalculation information" pick symbols in "Select symbols", take the settings in
// "Connection" or "Data", and the saved symbol set holds them in exactly the picked symbols'
// copied fields.
#include "framework/afx/AfxRes.h"
#include "framework/afx/Archive.h"
#include "framework/afx/MessageBox.h"
#include "framework/testing/Controls.h"
#include "framework/testing/ListView.h"
#include "framework/testing/MessageBoxes.h"
#include "framework/testing/Registry.h"
#include "framework/testing/TestProcess.h"
#include "framework/testing/WindowSearch.h"
#include "server/app/download/DownloadRes.h"
#include "server/app/res/resource.h"
#include "server/app/symbolsheet/SymbolSheetRes.h"
#include "server/app/tests/MainWindowDriver.h"
#include "server/symbols/document/QuoriantRTDoc.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <map>
#include <string>
#include <vector>

using namespace gui_driver;

namespace {

constexpr int kMonday = IDC_RECONNECT_SUNDAY + 1;
constexpr int kScheduleSunday = IDC_SCHEDULE_SUNDAY;

std::string GroupInstallFolder()
{
    std::string folder = ZORV_TEST_INSTALL_FOLDER;
    for (char& c : folder) {
        c = c == '/' ? '\\' : c;
    }
    return folder;
}

// The symbols of a saved set, by name.
std::map<std::string, CSymbolConfig> ReadSymbols(const std::string& path)
{
    std::map<std::string, CSymbolConfig> symbols;
    const auto previous = afx::SetMessageBoxHandler([](const std::string&, unsigned) { return afx::kIdOk; });
    {
        SDocumentServices services;
        services.installPath = [] { return GroupInstallFolder(); };
        services.setCurrentDirectory = [](const std::string&) { return true; };
        CQuoriantRTDoc document(std::move(services));
        if (document.OnOpenDocument(path)) {
            for (int i = 0; i < document.GetSymbolCount(); ++i) {
                CSymbolConfig* symbol = nullptr;
                if (document.GetSymbolAt(i, symbol) && symbol != nullptr) {
                    symbols.emplace(symbol->tsSymbol, *symbol);
                }
            }
        }
    }
    afx::SetMessageBoxHandler(previous);
    return symbols;
}

std::vector<std::uint8_t> Bytes(const CSymbolConfig& config)
{
    CSymbolConfig copy(config);
    CArchive archive;
    copy.Serialize(archive);
    return archive.GetBuffer();
}

double TimeOfDay(const COleDateTime& time)
{
    return time.GetHour() * 3600.0 + time.GetMinute() * 60.0 + time.GetSecond();
}

FILETIME WriteTime(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    ::GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data);
    return data.ftLastWriteTime;
}

bool IsGroupRowSelected(HWND list, int row)
{
    return (::SendMessageA(list, LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_SELECTED) & LVIS_SELECTED) != 0;
}

// Picks the rows with these names in "Select symbols" (a click, then Ctrl+clicks) and presses OK.
bool PickSymbols(DWORD pid, const std::vector<std::string>& names)
{
    HWND chooser = FindTopWindow(pid, "#32770", "Select symbols");
    HWND list = chooser != nullptr ? FindChild(chooser, IDC_SYMBOL_LIST) : nullptr;
    if (list == nullptr || !WaitUntil([list] { return GetListViewItemCount(list) == 4; })) {
        return false;
    }
    for (std::size_t n = 0; n < names.size(); ++n) {
        int row = 0;
        while (row < GetListViewItemCount(list) && GetListViewItemText(list, row) != names[n]) {
            ++row;
        }
        RECT rect;
        if (!GetListViewItemRect(list, row, &rect)) {
            return false;
        }
        const LPARAM point = MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
        const WPARAM keys = n == 0 ? 0 : MK_CONTROL;
        ::PostMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON | keys, point);
        ::PostMessageA(list, WM_LBUTTONUP, keys, point);
        if (!WaitUntil([&] { return IsGroupRowSelected(list, row); })) {
            return false;
        }
    }
    ClickButton(FindChild(chooser, IDOK));
    return WaitUntil([chooser] { return !::IsWindow(chooser); });
}

// OK as the button tells its dialog. (A click posted to these dialogs' OK buttons does not
// reach them under Wine, though the same click works in "Select symbols".)
void PressOk(HWND dialog)
{
    PostCommand(dialog, IDOK, BN_CLICKED, FindChild(dialog, IDOK));
}

class ZorvGroupOperations : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(zorv_driver::ForgetSettings());
        zorv_driver::UseInstallFolder(GroupInstallFolder());
        char temp[MAX_PATH] = {};
        ::GetTempPathA(MAX_PATH, temp);
        m_path = std::string(temp) + "zorv-group.qvs";
        ASSERT_TRUE(::CopyFileA((GroupInstallFolder() + "\\samples\\Sample.qvs").c_str(), m_path.c_str(), FALSE));
        ASSERT_TRUE(zorv_driver::SetAutoLoad(m_path));
        ASSERT_TRUE(WriteRegDword(zorv_driver::kOptionsKey, "autoConnect", 0));
    }

    void TearDown() override
    {
        zorv.Terminate();
        zorv.WaitForExit(10000);
    }

    CTestProcess zorv;
    std::string m_path;
};

TEST_F(ZorvGroupOperations, ThePickedSymbolsTakeExactlyTheCopiedFields)
{
    const std::map<std::string, CSymbolConfig> before = ReadSymbols(m_path);
    ASSERT_EQ(before.size(), 4u);
    ASSERT_TRUE(zorv.Start("\"" + std::string(ZORV_PROGRAM) + "\" /nologo", GroupInstallFolder()));
    HWND frame = FindTopWindow(zorv.GetPid(), "", "zorv-group.qvs - Quoriant RT", kProgramStartTimeoutMs);
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(WaitUntil([frame] { return ::IsWindowEnabled(zorv_driver::FindShownList(frame)) != FALSE; }));

    // Reconnection for AAPL and MSFT: on "No data" for 15 minutes, notify, not on Mondays.
    PostCommand(frame, ID_SET_RECONNECTION);
    ASSERT_TRUE(PickSymbols(zorv.GetPid(), {"AAPL", "MSFT"}));
    HWND connection = FindTopWindow(zorv.GetPid(), "#32770", "Connection");
    ASSERT_NE(connection, nullptr);
    EXPECT_FALSE(::IsWindowEnabled(FindChild(connection, IDC_RECONNECT_MINUTES)));
    ASSERT_TRUE(SetCheck(FindChild(connection, IDC_RECONNECT_ENABLED), true));
    ASSERT_TRUE(WaitUntil([&] { return ::IsWindowEnabled(FindChild(connection, IDC_RECONNECT_MINUTES)) != FALSE; }));
    ASSERT_TRUE(SetText(FindChild(connection, IDC_RECONNECT_MINUTES), "15"));
    ASSERT_TRUE(SetCheck(FindChild(connection, IDC_ACTION_NOTIFY), true));
    ASSERT_TRUE(SetCheck(FindChild(connection, kMonday), false));
    PressOk(connection);
    ASSERT_TRUE(WaitUntil([connection] { return !::IsWindow(connection); }));

    // Recalculation for IBM: trade price from the bid, ask orders of zero size left out, a
    // schedule that also runs on Sundays.
    PostCommand(frame, ID_SET_RECALCULATION);
    ASSERT_TRUE(PickSymbols(zorv.GetPid(), {"IBM"}));
    HWND data = FindTopWindow(zorv.GetPid(), "#32770", "Data");
    ASSERT_NE(data, nullptr);
    EXPECT_FALSE(IsChecked(FindChild(data, IDC_CALC_PRICE)));
    EXPECT_TRUE(IsChecked(FindChild(data, IDC_PRICE_ASK)));
    ASSERT_TRUE(SetCheck(FindChild(data, IDC_CALC_PRICE), true));
    ASSERT_TRUE(WaitUntil([&] { return ::IsWindowEnabled(FindChild(data, IDC_PRICE_BID)) != FALSE; }));
    ASSERT_TRUE(SetCheck(FindChild(data, IDC_PRICE_BID), true));
    ASSERT_TRUE(SetCheck(FindChild(data, IDC_OMIT_ZERO_ASK), true));
    ASSERT_TRUE(SetCheck(FindChild(data, IDC_SCHEDULE_ENABLED), true));
    ASSERT_TRUE(WaitUntil([&] { return ::IsWindowEnabled(FindChild(data, kScheduleSunday)) != FALSE; }));
    ASSERT_TRUE(SetCheck(FindChild(data, kScheduleSunday), true));
    PressOk(data);
    ASSERT_TRUE(WaitUntil([data] { return !::IsWindow(data); }));

    const FILETIME written = WriteTime(m_path);
    PostCommand(frame, ID_FILE_SAVE);
    // The write time changes as the server opens the file, before it has written the set: it
    // is read back until all of it is there.
    std::map<std::string, CSymbolConfig> after;
    ASSERT_TRUE(WaitUntil([&] {
        const FILETIME now = WriteTime(m_path);
        if (::CompareFileTime(&written, &now) == 0) {
            return false;
        }
        after = ReadSymbols(m_path);
        return after.size() == before.size();
    })) << after.size() << " symbols read back";

    // What each symbol should hold: its old record with the copied fields set. The rules'
    // times are compared by time of day (the pickers keep a date of their own).
    std::map<std::string, CSymbolConfig> expected = before;
    for (const char* name : {"AAPL", "MSFT"}) {
        SReconnectInfo& rule = expected[name].reconnect;
        rule = SReconnectInfo();
        rule.enabled = 1;
        rule.minutes = 15;
        rule.action = SReconnectInfo::notify;
        rule.monday = 0;
        const SReconnectInfo& saved = after.at(name).reconnect;
        EXPECT_EQ(TimeOfDay(saved.fromTime), TimeOfDay(rule.fromTime)) << name;
        EXPECT_EQ(TimeOfDay(saved.toTime), TimeOfDay(rule.toTime)) << name;
        rule.fromTime = saved.fromTime;
        rule.toTime = saved.toTime;
    }
    CSymbolConfig& ibm = expected["IBM"];
    ibm.calcTradePrice = 1;
    ibm.tradePriceSource = 1;
    ibm.calcTradeVolume = 0;
    ibm.tradeVolumeSource = 0;
    ibm.omitZeroSizeAsk = 1;
    ibm.omitZeroSizeBid = 0;
    ibm.omitZeroVolumeTrade = 0;
    ibm.useDataFilter = 0;
    ibm.schedule = SScheduleInfo();
    ibm.schedule.scheduleEnabled = 1;
    ibm.schedule.sunday = 1;
    const SScheduleInfo& saved = after.at("IBM").schedule;
    EXPECT_EQ(TimeOfDay(saved.fromTime), TimeOfDay(ibm.schedule.fromTime));
    EXPECT_EQ(TimeOfDay(saved.toTime), TimeOfDay(ibm.schedule.toTime));
    ibm.schedule.fromTime = saved.fromTime;
    ibm.schedule.toTime = saved.toTime;

    for (const auto& [name, symbol] : expected) {
        SCOPED_TRACE(name);
        ASSERT_EQ(after.count(name), 1u);
        EXPECT_TRUE(Bytes(after.at(name)) == Bytes(symbol));
    }
}

}  // namespace
