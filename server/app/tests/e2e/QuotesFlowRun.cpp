// Winsock before the headers that bring in windows.h.
#include <winsock2.h>

#include "server/app/tests/e2e/QuotesFlowRun.h"

#include "framework/testing/Registry.h"
#include "framework/testing/WaitUntil.h"
#include "framework/testing/WindowSearch.h"
#include "server/app/tests/MainWindowDriver.h"

#include <cctype>
#include <cstdlib>
#include <cstdio>
#include <fstream>

using namespace gui_driver;

namespace zorv_e2e {

namespace {

const char kFrameCaptionEnd[] = " - Quoriant RT";
// Zorv starts under Wine in seconds; the first start of a fresh prefix takes longer.
constexpr DWORD kStartMs = 60000;

std::string WindowsPath(std::string path)
{
    for (char& c : path) {
        c = c == '/' ? '\\' : c;
    }
    return path;
}

std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

std::string Joined(const std::vector<std::string>& items)
{
    std::string text;
    for (const std::string& item : items) {
        text += (text.empty() ? "" : ",") + item;
    }
    return text;
}

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t end = text.find(separator); end != std::string::npos; end = text.find(separator, start)) {
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

bool StartsWith(const std::string& text, const std::string& head)
{
    return text.compare(0, head.size(), head) == 0;
}

// Winsock for the port probes, for the whole test program.
struct SWinsock {
    SWinsock()
    {
        WSADATA data;
        ::WSAStartup(MAKEWORD(2, 2), &data);
    }
    ~SWinsock() { ::WSACleanup(); }
};

}  // namespace

std::string InstallFolder()
{
    return WindowsPath(ZORV_TEST_INSTALL_FOLDER);
}

std::string WorkFolder()
{
    const std::string folder = GetProgramFolder() + "e2e";
    ::CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

bool PortOpen(unsigned short port)
{
    static SWinsock winsock;
    SOCKET s = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (s == INVALID_SOCKET) {
        return false;
    }
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = ::htons(port);
    address.sin_addr.s_addr = ::htonl(INADDR_LOOPBACK);
    const bool open = ::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::closesocket(s);
    return open;
}

std::optional<double> SChartLine::Value(const std::string& name) const
{
    const std::string key = " " + name + "=";
    const std::size_t at = text.find(key);
    if (at == std::string::npos) {
        return std::nullopt;
    }
    return std::strtod(text.c_str() + at + key.size(), nullptr);
}

std::vector<SChartLine> ParseChartLines(const std::vector<std::string>& lines, const std::vector<std::string>& symbols)
{
    std::vector<SChartLine> parsed;
    for (const std::string& line : lines) {
        for (const char* kind : {"quote", "trade"}) {
            const std::string head = std::string(kind == std::string("quote") ? "18296 " : "18016 ") + kind + " ";
            if (!StartsWith(line, head)) {
                continue;
            }
            // Symbols may hold blanks ("TECH AVERAGE"): the line is matched against each one.
            for (const std::string& symbol : symbols) {
                if (StartsWith(line, head + symbol + " ")) {
                    parsed.push_back({kind, symbol, line});
                }
            }
        }
    }
    return parsed;
}

CQuotesFlowRun::CQuotesFlowRun()
{
    zorv_driver::ForgetSettings();
    zorv_driver::UseInstallFolder(InstallFolder());
}

CQuotesFlowRun::~CQuotesFlowRun()
{
    m_chart.Terminate();
    m_zorv.Terminate();
    m_simulator.Terminate();
}

std::string CQuotesFlowRun::StartSimulator(const std::string& script, unsigned short port)
{
    std::string command = Quoted(TWS_SIMULATOR_PROGRAM) + " --port " + std::to_string(port);
    if (!script.empty()) {
        const std::string path = WorkFolder() + "\\tws-script.txt";
        std::ofstream(path, std::ios::binary | std::ios::trunc) << script;
        command += " --script " + Quoted(path);
    }
    if (!m_simulator.Start(command, WorkFolder() + "\\tws-simulator.log")) {
        return "the simulator did not start (error " + std::to_string(::GetLastError()) + ")";
    }
    // Its own line says when it listens, and where: a probe of the port would count as its
    // first connection.
    WaitUntil([this] { return ListeningPort() != 0 || !m_simulator.IsRunning(); }, kStartMs, 50);
    m_twsPort = ListeningPort();
    return m_twsPort != 0 ? std::string() : "the simulator does not listen";
}

unsigned short CQuotesFlowRun::ListeningPort() const
{
    const std::string head = "tws-simulator: listening on 127.0.0.1:";
    const std::vector<std::string> lines = m_simulator.Lines();
    if (lines.empty() || !StartsWith(lines[0], head)) {
        return 0;
    }
    const unsigned long port = std::strtoul(lines[0].c_str() + head.size(), nullptr, 10);
    return port <= 0xFFFF ? static_cast<unsigned short>(port) : 0;
}

std::string CQuotesFlowRun::StartZorv(const std::string& symbolSet)
{
    if (!zorv_driver::WaitForNoServer()) {
        return "the server of an earlier test did not end";
    }
    // The ports are the machine's: a server of another test program may still hold them.
    if (!WaitUntil([] { return !PortOpen(kRealTimePort); }, kStartMs, 200)) {
        return "another program holds port 2189";
    }
    const std::string options = zorv_driver::kOptionsKey;
    if (!WriteRegString(options, "host", "127.0.0.1") || !WriteRegDword(options, "port", m_twsPort) ||
        !zorv_driver::SetAutoLoad(symbolSet) || !WriteRegDword(options, "autoConnect", 1)) {
        return "zorv's options could not be written";
    }
    if (!m_zorv.Start(Quoted(ZORV_PROGRAM) + " /nologo", InstallFolder())) {
        return "zorv.exe did not start";
    }
    const bool open = WaitUntil(
        [] {
            return PortOpen(kRealTimePort) && PortOpen(kTickHistoryPort) && PortOpen(2193) && PortOpen(kDailyHistoryPort);
        },
        kStartMs, 100);
    if (!open) {
        return "zorv did not open its ports";
    }
    // The ports answer before zorv's servers run when another program holds them; zorv's own
    // count of published quotes shows once its servers have started.
    const bool started = WaitUntil(
        [this] {
            const std::string texts = StatusTexts();
            const std::size_t at = texts.find("[Processed: ");
            return at != std::string::npos && std::isdigit(static_cast<unsigned char>(texts[at + 12])) != 0;
        },
        kStartMs, 100);
    return started ? std::string() : "zorv's servers did not start";
}

bool CQuotesFlowRun::StartChart(const std::vector<std::string>& symbols)
{
    // A bound on its run, should the test not end it.
    const std::string command = Quoted(CHART_CLIENT_PROGRAM) + " --port " + std::to_string(kRealTimePort) +
                                " --name EQUIS --advise " + Quoted(Joined(symbols)) + " --seconds 300";
    if (!m_chart.Start(command, WorkFolder() + "\\chart-client.log")) {
        std::fprintf(stderr, "the charting client did not start (error %lu)\n", ::GetLastError());
        return false;
    }
    return WaitUntil([this] { return !m_chart.Lines().empty(); }, kDefaultTimeoutMs, 50) &&
           StartsWith(m_chart.Lines()[0], "echo ");
}

std::vector<SChartLine> CQuotesFlowRun::ChartLines(const std::vector<std::string>& symbols, std::size_t fromLine) const
{
    std::vector<std::string> lines = m_chart.Lines();
    lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(std::min(fromLine, lines.size())));
    return ParseChartLines(lines, symbols);
}

bool CQuotesFlowRun::WaitForQuotesAndTrades(const std::vector<std::string>& symbols, std::size_t fromLine,
                                            DWORD timeoutMs) const
{
    return WaitUntil(
        [&] {
            const std::vector<SChartLine> lines = ChartLines(symbols, fromLine);
            for (const std::string& symbol : symbols) {
                bool quote = false;
                bool trade = false;
                for (const SChartLine& line : lines) {
                    quote = quote || (line.symbol == symbol && line.kind == "quote");
                    trade = trade || (line.symbol == symbol && line.kind == "trade");
                }
                if (!quote || !trade) {
                    return false;
                }
            }
            return true;
        },
        timeoutMs, 100);
}

HWND CQuotesFlowRun::FindFrame() const
{
    // Collecting by itself, the server keeps its window hidden in the tray.
    return FindWindowEndingWith(m_zorv.GetPid(), kFrameCaptionEnd);
}

bool CQuotesFlowRun::CloseZorv(DWORD* exitCode)
{
    const HWND frame = FindFrame();
    return frame != nullptr && ::PostMessageA(frame, WM_CLOSE, 0, 0) && m_zorv.WaitForExit(kDefaultTimeoutMs, exitCode);
}

bool CQuotesFlowRun::RunZorvCommand(unsigned command)
{
    const HWND frame = FindFrame();
    return frame != nullptr && ::PostMessageA(frame, WM_COMMAND, MAKEWPARAM(command, 0), 0);
}

std::vector<std::vector<std::string>> CQuotesFlowRun::Requests(int connection, const std::string& name) const
{
    // "request <connection> <NAME> <field>|<field>|..."; a flagged request has "(...)" after
    // its name and is not the one asked for.
    const std::string head = "request " + std::to_string(connection) + " " + name + " ";
    std::vector<std::vector<std::string>> requests;
    for (const std::string& line : m_simulator.Lines()) {
        if (StartsWith(line, head) && !StartsWith(line.substr(head.size()), "(")) {
            requests.push_back(Split(line.substr(head.size()), '|'));
        }
    }
    return requests;
}

std::vector<std::string> CQuotesFlowRun::Subscribed(int connection) const
{
    // REQ_MKT_DATA: id, version, ticker id, contract id, symbol, ...
    std::vector<std::string> symbols;
    for (const auto& fields : Requests(connection, "REQ_MKT_DATA")) {
        symbols.push_back(fields.size() > 4 ? fields[4] : "(short request)");
    }
    return symbols;
}

bool CQuotesFlowRun::SimulatorPrinted(const std::string& line) const
{
    for (const std::string& printed : m_simulator.Lines()) {
        if (printed == line) {
            return true;
        }
    }
    return false;
}

bool CQuotesFlowRun::WaitForSimulatorLine(const std::string& line, DWORD timeoutMs) const
{
    return WaitUntil([&] { return SimulatorPrinted(line); }, timeoutMs, 50);
}

std::vector<std::string> CQuotesFlowRun::AskHistory(unsigned short port, const std::string& kindOption,
                                                    const std::string& symbol, const std::string& lastReply)
{
    CLoggedProcess client;
    const std::string log = WorkFolder() + "\\history-" + std::to_string(port) + ".log";
    const std::string command = Quoted(CHART_CLIENT_PROGRAM) + " --port " + std::to_string(port) +
                                " --name EQUIS " + kindOption + " " + symbol + " --seconds 30";
    if (!client.Start(command, log)) {
        return {"(the charting client did not start)"};
    }
    // The client keeps its connection until its time is up; the answer is what counts.
    WaitUntil(
        [&] {
            for (const std::string& line : client.Lines()) {
                if (StartsWith(line, lastReply)) {
                    return true;
                }
            }
            return !client.IsRunning();
        },
        30000, 50);
    client.Terminate();
    return client.Lines();
}

std::string CQuotesFlowRun::StatusTexts() const
{
    // The panes say whether the feed opened, how many quotes zorv published and what the
    // feed reported last, which tells a quote lost inside zorv from one lost after it.
    const HWND frame = FindFrame();
    if (frame == nullptr) {
        return "(no window)\n";
    }
    std::string texts;
    for (const std::vector<std::string>& bar : zorv_driver::StatusBarTexts(frame)) {
        for (const std::string& text : bar) {
            texts += "[" + text + "] ";
        }
        texts += "\n";
    }
    return texts;
}

std::string CQuotesFlowRun::Report() const
{
    const auto tail = [](const std::string& text) {
        constexpr std::size_t kShown = 6000;
        return text.size() > kShown ? "...\n" + text.substr(text.size() - kShown) : text;
    };
    return "--- zorv's status bars:\n" + StatusTexts() + "--- simulator:\n" + tail(m_simulator.Text()) +
           "--- charting client:\n" + tail(m_chart.Text());
}

}  // namespace zorv_e2e
