// History downloads from end to end, as a user makes one: zorv shows the sample set, the user
// picks two symbols in "Select symbols", walks the "Download options" wizard and finishes it;
// zorv starts the real fnk.exe from its install folder and hands it both orders, and the loader
// fetches the bars from the TWS simulator and writes one text file per symbol.
#include "framework/testing/Controls.h"
#include "framework/testing/ListView.h"
#include "framework/testing/MessageBoxes.h"
#include "framework/testing/Registry.h"
#include "framework/testing/TestProcess.h"
#include "framework/testing/WindowSearch.h"
#include "loader/app/tests/ServerStandIn.h"
#include "loader/records/OrderAnswer.h"
#include "loader/records/OrderCap.h"
#include "loader/records/SIBLoad.h"
#include "neighbours/tws-simulator/TwsSimulator.h"
#include "server/app/download/DownloadRes.h"
#include "server/app/res/resource.h"
#include "server/app/tests/MainWindowDriver.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <tlhelp32.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace gui_driver;

namespace {

const char kSampleTitle[] = "Sample.qvs - Quoriant RT";
// The wizard's own button ids.
constexpr int kNextButton = 0x3024;
constexpr int kFinishButton = 0x3025;

std::string InstallFolder()
{
    std::string folder = ZORV_TEST_INSTALL_FOLDER;
    for (char& c : folder) {
        c = c == '/' ? '\\' : c;
    }
    return folder;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The row of the list with that text in its first column; -1 when there is none.
int FindRow(HWND list, const std::string& text)
{
    for (int row = 0; row < GetListViewItemCount(list); ++row) {
        if (GetListViewItemText(list, row) == text) {
            return row;
        }
    }
    return -1;
}

// A click on the row with Ctrl held, which adds it to the selection.
bool ControlClickRow(HWND list, int row)
{
    RECT rect;
    if (!GetListViewItemRect(list, row, &rect)) {
        return false;
    }
    const LPARAM point = MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    ::PostMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, point);
    ::PostMessageA(list, WM_LBUTTONUP, MK_CONTROL, point);
    return true;
}

bool IsRowSelected(HWND list, int row)
{
    return (::SendMessageA(list, LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_SELECTED) & LVIS_SELECTED) != 0;
}

// Picks the symbols in "Select symbols" as a user does (a click, then Ctrl and a click for each
// further one) and ends it with OK.
void PickSymbols(HWND chooser, const std::vector<std::string>& symbols)
{
    HWND list = FindChild(chooser, IDC_SYMBOL_LIST);
    ASSERT_TRUE(WaitUntil([list] { return GetListViewItemCount(list) == 4; }));
    std::vector<int> rows;
    for (const std::string& symbol : symbols) {
        const int row = FindRow(list, symbol);
        ASSERT_GE(row, 0) << symbol;
        ASSERT_TRUE(rows.empty() ? ClickListViewItem(list, row) : ControlClickRow(list, row));
        rows.push_back(row);
        ASSERT_TRUE(WaitUntil([&] {
            return std::all_of(rows.begin(), rows.end(), [list](int r) { return IsRowSelected(list, r); });
        })) << symbol;
    }
    ClickButton(FindChild(chooser, IDOK));
}

// The top-level window of process `pid` holding a control with that id.
HWND FindWindowWithControl(DWORD pid, int id)
{
    HWND found = nullptr;
    WaitUntil([&] {
        HWND window = FindTopWindow(pid, "", "", 100);
        found = window != nullptr && FindChild(window, id) != nullptr ? window : nullptr;
        return found != nullptr;
    });
    return found;
}

// The history requests the simulator received, by symbol.
class CHistoryLog {
public:
    void Add(const SimRequest& request)
    {
        if (request.messageId == 20 && !request.beforeNextValidId) {
            std::lock_guard<std::mutex> lock(m_lock);
            m_requests[request.contract.symbol].push_back(request);
        }
    }
    std::map<std::string, std::vector<SimRequest>> Get()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_requests;
    }

private:
    std::mutex m_lock;
    std::map<std::string, std::vector<SimRequest>> m_requests;
};

// The processes of this session whose program file has that name.
std::size_t CountProcesses(const char* name)
{
    HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) {
        return 0;
    }
    std::size_t count = 0;
    PROCESSENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    for (BOOL more = ::Process32First(snapshot, &entry); more; more = ::Process32Next(snapshot, &entry)) {
        count += ::lstrcmpiA(entry.szExeFile, name) == 0 ? 1 : 0;
    }
    ::CloseHandle(snapshot);
    return count;
}

// Ends the loader whose window is published, if one runs.
void EndPublishedLoader()
{
    if (HWND loader = fnk_test::ReadLoaderWindow()) {
        DWORD pid = 0;
        ::GetWindowThreadProcessId(loader, &pid);
        if (HANDLE process = ::OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, pid)) {
            ::TerminateProcess(process, 0);
            ::WaitForSingleObject(process, 10000);
            ::CloseHandle(process);
        }
    }
}

class ZorvDownload : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(zorv_driver::ForgetSettings());
        zorv_driver::UseInstallFolder(InstallFolder());
        ASSERT_TRUE(fnk_test::NoEarlierLoader());
        m_folder = fnk_test::MakeTestFolder("zorv-download-e2e");
        ASSERT_FALSE(m_folder.empty());
    }

    void TearDown() override
    {
        // The loader stays up after a download, as it does for a user; it ends with the test.
        EndPublishedLoader();
        zorv.Terminate();
        zorv.WaitForExit(10000);
        m_simulator.Stop();
        fnk_test::RemoveFolder(m_folder);
    }

    // Starts zorv on the sample set, off the broker, and opens "Select symbols" with `command`.
    void OpenChooser(int command, HWND& frame, HWND& chooser)
    {
        ASSERT_TRUE(zorv_driver::SetAutoLoad(InstallFolder() + "\\samples\\Sample.qvs"));
        ASSERT_TRUE(WriteRegDword(zorv_driver::kOptionsKey, "autoConnect", 0));
        ASSERT_TRUE(zorv.Start("\"" + std::string(ZORV_PROGRAM) + "\" /nologo", InstallFolder()))
            << "error " << ::GetLastError();
        frame = FindTopWindow(zorv.GetPid(), "", kSampleTitle, kProgramStartTimeoutMs);
        ASSERT_NE(frame, nullptr);
        HWND shown = frame;
        ASSERT_TRUE(WaitUntil([shown] { return ::IsWindowEnabled(zorv_driver::FindShownList(shown)) != FALSE; }));
        PostCommand(frame, command);
        chooser = FindTopWindow(zorv.GetPid(), "#32770", "Select symbols");
        ASSERT_NE(chooser, nullptr);
    }

    // The wizard: daily bars only, over the days back it keeps; then the files' folder and layout.
    void FinishDailyTextWizard()
    {
        HWND wizard = FindWindowWithControl(zorv.GetPid(), IDC_ONE_DAY);
        ASSERT_NE(wizard, nullptr);
        EXPECT_TRUE(SetCheck(FindChild(wizard, IDC_ONE_DAY), true));
        for (int type : {IDC_ONE_MINUTE, IDC_FIVE_MINUTES, IDC_ONE_TICK}) {
            EXPECT_TRUE(SetCheck(FindChild(wizard, type), false)) << type;
        }
        ClickButton(FindChild(wizard, kNextButton));
        HWND folder = nullptr;
        ASSERT_TRUE(WaitUntil([&] { return (folder = FindChild(wizard, IDC_OUTPUT_FOLDER)) != nullptr; }));
        ASSERT_TRUE(SetText(folder, m_folder));
        ASSERT_TRUE(SetText(FindChild(wizard, IDC_SEPARATOR), ","));
        ASSERT_TRUE(SetText(FindChild(wizard, IDC_DIGITS), "2"));
        ClickButton(FindChild(wizard, kFinishButton));
    }

    CTestProcess zorv;
    CTwsSimulator m_simulator;
    CHistoryLog m_history;
    std::string m_folder;
};

TEST_F(ZorvDownload, TwoSymbolsPickedInTheServerAreFetchedByTheLoaderIntoTextFiles)
{
    m_simulator.GetLog().SetListener([this](const SimRequest& request) { m_history.Add(request); });
    ASSERT_TRUE(m_simulator.Start(0));
    // The loader reads the broker's address from the server's options; the server itself
    // stays off the broker. The shortest pacing the broker allows keeps the second symbol's
    // wait to five seconds.
    ASSERT_TRUE(WriteRegString(zorv_driver::kOptionsKey, "host", "127.0.0.1"));
    ASSERT_TRUE(WriteRegDword(zorv_driver::kOptionsKey, "port", m_simulator.GetPort()));
    ASSERT_TRUE(WriteRegDword(zorv_driver::kOptionsKey, "hideFnkWindow", 0));
    ASSERT_TRUE(WriteRegDword(zorv_driver::kOptionsKey, "fnkTimerCkeckFrame", 5000));

    // "Download historical data" as text files; the user picks AAPL and IBM.
    HWND frame = nullptr;
    HWND chooser = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenChooser(ID_DOWNLOAD_ASCII, frame, chooser));
    ASSERT_NO_FATAL_FAILURE(PickSymbols(chooser, {"AAPL", "IBM"}));

    ASSERT_NO_FATAL_FAILURE(FinishDailyTextWizard());

    // The loader starts, takes both orders and ends its batch by disconnecting.
    HWND loader = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (loader = fnk_test::ReadLoaderWindow()) != nullptr; }, kProgramStartTimeoutMs));
    ASSERT_TRUE(WaitUntil([&] { return fnk_test::HasStatusLine(loader, "Disconnected"); }, 120000))
        << "the loader did not finish its batch";

    const auto requests = m_history.Get();
    EXPECT_EQ(requests.size(), 2u);
    for (const char* symbol : {"AAPL", "IBM"}) {
        SCOPED_TRACE(symbol);
        ASSERT_EQ(requests.count(symbol), 1u);
        for (const SimRequest& request : requests.at(symbol)) {
            EXPECT_EQ(request.barSize, "1 DAY");
            EXPECT_EQ(request.whatToShow, "TRADES");
            EXPECT_EQ(request.formatDate, 1);
        }
        const std::vector<std::string> files = fnk_test::FilesStartingWith(m_folder, std::string(symbol) + " ");
        ASSERT_EQ(files.size(), 1u);
        EXPECT_NE(files[0].find(" DAY"), std::string::npos) << files[0];
        const std::string text = ReadFile(m_folder + files[0]);

        // A header, then one row per weekday in ascending order, every line ending CR CR LF.
        std::vector<std::string> lines;
        for (std::size_t at = 0, end; (end = text.find("\r\r\n", at)) != std::string::npos; at = end + 3) {
            lines.push_back(text.substr(at, end - at));
        }
        ASSERT_GE(lines.size(), 1u + 6u) << text;
        EXPECT_EQ(text.size(), [&] {
            std::size_t size = 0;
            for (const std::string& line : lines) {
                size += line.size() + 3;
            }
            return size;
        }());
        EXPECT_EQ(lines[0].rfind("<TICKER>", 0), 0u) << lines[0];
        std::string previous;
        for (std::size_t i = 1; i < lines.size(); ++i) {
            std::vector<std::string> fields;
            std::stringstream row(lines[i]);
            for (std::string field; std::getline(row, field, ',');) {
                fields.push_back(field);
            }
            ASSERT_EQ(fields.size(), 10u) << lines[i];
            EXPECT_EQ(fields[0], symbol);
            EXPECT_EQ(fields[1], "D");
            EXPECT_LT(previous, fields[2]) << lines[i];
            previous = fields[2];
            // Prices with the two digits asked for.
            for (int price = 4; price <= 7; ++price) {
                const std::size_t dot = fields[price].find('.');
                EXPECT_EQ(fields[price].size() - dot, 3u) << lines[i];
            }
        }
    }
}

// A second batch while the loader still holds a full first one: the loader refuses each order in
// its answer, and zorv names them, with the reason, in one box instead of reporting success.
TEST_F(ZorvDownload, OrdersALoaderHoldingAFullBatchRefusesAreNamedInOneBox)
{
    // The loader of the install folder, as zorv would have started it for the first batch; with
    // no start code it keeps the batch waiting.
    CTestProcess loader;
    ASSERT_TRUE(loader.Start("\"" + InstallFolder() + "\\fnk.exe\"", InstallFolder()));
    HWND window = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        return fnk_test::EventExists("FENNICK__EVENT") && (window = fnk_test::ReadLoaderWindow()) != nullptr;
    }, kProgramStartTimeoutMs));
    ASSERT_TRUE(fnk_test::SendCopyData(window, 1));
    for (std::size_t i = 0; i < COrderCap::kMaxRequests / 4; ++i) {
        const SIBLoad order = fnk_test::Order(("FIRST" + std::to_string(i)).c_str(), SIBLoad::kAllTypes,
                                              COleDateTime(2024, 1, 9, 0, 0, 0), COleDateTime(2024, 1, 10, 0, 0, 0));
        ASSERT_EQ(fnk_test::SendOrder(window, order), OrderAnswer::kTaken) << i;
    }
    ASSERT_TRUE(fnk_test::SendCopyData(window, 0));

    HWND frame = nullptr;
    HWND chooser = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenChooser(ID_DOWNLOAD_ASCII, frame, chooser));
    ASSERT_NO_FATAL_FAILURE(PickSymbols(chooser, {"AAPL", "IBM"}));
    ASSERT_NO_FATAL_FAILURE(FinishDailyTextWizard());

    HWND box = FindMessageBox(zorv.GetPid(), 60000);
    ASSERT_NE(box, nullptr) << "zorv shows " << DescribeTopWindows(zorv.GetPid());
    const std::string text = GetMessageBoxText(box);
    const std::string full = "Fennick holds at most " + std::to_string(COrderCap::kMaxRequests) +
                             " download requests at a time (one per symbol and data type): ";
    EXPECT_EQ(text.rfind("Fennick did not take these download orders:", 0), 0u) << text;
    const bool named = text.find(full + "AAPL, IBM") != std::string::npos || text.find(full + "IBM, AAPL") != std::string::npos;
    EXPECT_TRUE(named) << text;
    ASSERT_TRUE(AnswerMessageBox(box, IDOK));
    // One box for the lot: none follows it.
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(box) && ::IsWindowEnabled(frame); }));
    EXPECT_EQ(FindMessageBox(zorv.GetPid(), 0), nullptr);
    for (const char* symbol : {"AAPL", "IBM"}) {
        EXPECT_TRUE(fnk_test::HasStatusLine(window, std::string("Too many orders waiting: order for ") + symbol + " dropped"))
            << symbol;
    }
    // The loader zorv started for this batch ends at once beside the running one; ended too early,
    // the running one would let it take its place.
    EXPECT_TRUE(WaitUntil([] { return CountProcesses("fnk.exe") == 1; }))
        << CountProcesses("fnk.exe") << " loaders run";
}

}  // namespace

namespace {

// What a stand-in for fnk.exe, put in the loader's place in the install folder, received: the
// code and bytes of each WM_COPYDATA, as it logs them in copydata.bin beside itself.
struct SReceived {
    std::uint32_t code;
    std::string bytes;
};

std::vector<SReceived> ReadStandInLog(const std::string& path)
{
    const std::string raw = ReadFile(path);
    std::vector<SReceived> received;
    for (std::size_t at = 0; raw.size() - at >= 8;) {
        std::uint32_t head[2] = {};
        raw.copy(reinterpret_cast<char*>(head), 8, at);
        at += 8;
        if (head[1] > raw.size() - at) {
            break;
        }
        received.push_back({head[0], raw.substr(at, head[1])});
        at += head[1];
    }
    return received;
}

// Puts the stand-in in the loader's place for one test and the loader back after it. The
// install folder is shared by every case of the program and every run of it: a stand-in left
// in place would be "the loader" of the next download test.
class CLoaderReplaced {
public:
    explicit CLoaderReplaced(std::string loader) : m_loader(std::move(loader)), m_real(m_loader + ".real")
    {
        // A run ended half-way left the real loader beside the stand-in: put it back first.
        if (::GetFileAttributesA(m_real.c_str()) != INVALID_FILE_ATTRIBUTES && !PutBack()) {
            return;
        }
        m_replaced = ::CopyFileA(m_loader.c_str(), m_real.c_str(), FALSE) != FALSE &&
                     ::CopyFileA(FENNICK_STAND_IN, m_loader.c_str(), FALSE) != FALSE;
    }
    ~CLoaderReplaced()
    {
        // The stand-in ends by itself after the detach code, perhaps only now; the file of a
        // program that still runs cannot be replaced.
        EndPublishedLoader();
        if (m_replaced && !PutBack()) {
            ADD_FAILURE() << "the real loader could not be put back in place of the stand-in: " << m_loader;
        }
    }
    CLoaderReplaced(const CLoaderReplaced&) = delete;
    CLoaderReplaced& operator=(const CLoaderReplaced&) = delete;
    bool Replaced() const { return m_replaced; }

private:
    bool PutBack() const
    {
        return WaitUntil(
            [this] { return ::MoveFileExA(m_real.c_str(), m_loader.c_str(), MOVEFILE_REPLACE_EXISTING) != FALSE; },
            10000);
    }

    std::string m_loader;
    std::string m_real;
    bool m_replaced = false;
};

// "Direct output to GlobalServer" through zorv's wizard: its Direct output page converts to
// UTC from the time zone the user picks, the orders reach the loader in direct-output mode with
// that zone, and the zone is kept as the next download's default.
TEST_F(ZorvDownload, DirectOutputHandsTheLoaderOrdersWithTheChosenTimeZone)
{
    CLoaderReplaced standIn(InstallFolder() + "\\fnk.exe");
    ASSERT_TRUE(standIn.Replaced());
    const std::string logPath = InstallFolder() + "\\copydata.bin";
    ::DeleteFileA(logPath.c_str());
    HWND frame = nullptr;
    HWND chooser = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenChooser(ID_DOWNLOAD_DIRECT, frame, chooser));
    ASSERT_NO_FATAL_FAILURE(PickSymbols(chooser, {"MSFT"}));

    HWND wizard = FindWindowWithControl(zorv.GetPid(), IDC_ONE_DAY);
    ASSERT_NE(wizard, nullptr);
    // The loader serves ticks for direct output only on their own: ticked with other time
    // frames the wizard refuses Finish, so this download takes the bars alone.
    ASSERT_TRUE(SetCheck(FindChild(wizard, IDC_ONE_TICK), false));
    ClickButton(FindChild(wizard, kNextButton));
    HWND convert = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (convert = FindChild(wizard, IDC_CONVERT_UTC)) != nullptr; }));
    ASSERT_TRUE(SetCheck(convert, true));
    HWND zones = FindChild(wizard, IDC_ZONE);
    std::string tokyo;
    for (const std::string& item : GetComboItems(zones)) {
        tokyo = item.find("Tokyo") != std::string::npos ? item : tokyo;
    }
    ASSERT_FALSE(tokyo.empty());
    ASSERT_TRUE(SelectComboText(zones, tokyo));
    ClickButton(FindChild(wizard, kFinishButton));

    ASSERT_TRUE(WaitUntil([&] {
        const std::vector<SReceived> got = ReadStandInLog(logPath);
        return !got.empty() && got.back().code == 0;
    }, kProgramStartTimeoutMs)) << "zorv shows " << DescribeTopWindows(zorv.GetPid());
    const std::vector<SReceived> got = ReadStandInLog(logPath);
    ASSERT_EQ(got.size(), 4u);
    const std::uint32_t codes[] = {1, 2, 3, 0};
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].code, codes[i]);
    }
    SIBLoad order;
    std::string why;
    ASSERT_TRUE(SIBLoad::FromBytes(got[1].bytes.data(), got[1].bytes.size(), order, why)) << why;
    EXPECT_EQ(order.m_symbolName, "MSFT");
    EXPECT_EQ(order.m_exportMode, SIBLoad::kDirectOutput);
    EXPECT_EQ(order.m_convertZone, 1u);
    EXPECT_EQ(order.m_timeZone, "Tokyo Standard Time");
    EXPECT_EQ(ReadRegString(zorv_driver::kOptionsKey, "defaultTimeZone"), "Tokyo Standard Time");
}

}  // namespace
