#pragma once

#include "server/app/tests/e2e/LoggedProcess.h"

#include "framework/testing/TestProcess.h"

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace zorv_e2e {

constexpr unsigned short kRealTimePort = 2189;
constexpr unsigned short kTickHistoryPort = 2192;
constexpr unsigned short kDailyHistoryPort = 2194;

// The install folder zorv runs from, and the folder where the tests write their own files
// (symbol sets, simulator scripts, the programs' output).
std::string InstallFolder();
std::string WorkFolder();
bool PortOpen(unsigned short port);

// One line of the charting client's output about a symbol: "18296 quote MSFT bid=... ".
struct SChartLine {
    std::string kind;  // "quote" or "trade"
    std::string symbol;
    std::string text;
    // The value of "name=" in the line; nothing when the line has none.
    std::optional<double> Value(const std::string& name) const;
};
std::vector<SChartLine> ParseChartLines(const std::vector<std::string>& lines, const std::vector<std::string>& symbols);

// The system as a user runs it: the TWS simulator plays the broker's workstation, zorv.exe
// opens a symbol set and starts collecting by itself, and the charting client on port 2189
// prints the quotes and trades zorv serves. Every process ends with this object.
class CQuotesFlowRun {
public:
    CQuotesFlowRun();
    ~CQuotesFlowRun();
    CQuotesFlowRun(const CQuotesFlowRun&) = delete;
    CQuotesFlowRun& operator=(const CQuotesFlowRun&) = delete;

    // The simulator on `port` (0: one the system picks), answering by `script` when it is not
    // empty; zorv is then pointed at that port. What went wrong (empty once it listens).
    std::string StartSimulator(const std::string& script = std::string(), unsigned short port = 0);
    unsigned short TwsPort() const { return m_twsPort; }
    // zorv with the set at `symbolSet` collecting by itself, once its real-time and history
    // ports take clients; what went wrong otherwise (empty when it started).
    std::string StartZorv(const std::string& symbolSet);
    // The charting client on 2189 advising `symbols`; it runs until zorv closes the port.
    bool StartChart(const std::vector<std::string>& symbols);
    // Waits until the charting client has printed a quote and a trade of each of `symbols`
    // after its line `fromLine`.
    bool WaitForQuotesAndTrades(const std::vector<std::string>& symbols, std::size_t fromLine = 0,
                                DWORD timeoutMs = 40000) const;
    // The chart lines of `symbols` printed after `fromLine`.
    std::vector<SChartLine> ChartLines(const std::vector<std::string>& symbols, std::size_t fromLine = 0) const;
    std::size_t ChartLineCount() const { return m_chart.Lines().size(); }
    // Closes zorv as the user does; true when it ended within the wait.
    bool CloseZorv(DWORD* exitCode);
    // Sends zorv a menu command as its menus and tray do.
    bool RunZorvCommand(unsigned command);
    // zorv's main window, shown or hidden in the tray; null when there is none.
    HWND FindFrame() const;

    // The simulator's record: the symbols subscribed on one connection (numbered from 1), and
    // whether a line was printed.
    std::vector<std::string> Subscribed(int connection) const;
    bool SimulatorPrinted(const std::string& line) const;
    bool WaitForSimulatorLine(const std::string& line, DWORD timeoutMs) const;

    // What a charting client printed on a history port after asking for `symbol` with
    // `kindOption` ("--ticks", "--daily"), up to the line starting with `lastReply` (or its end).
    static std::vector<std::string> AskHistory(unsigned short port, const std::string& kindOption,
                                               const std::string& symbol, const std::string& lastReply);

    // The texts of zorv's status bars, pane by pane.
    std::string StatusTexts() const;
    // Everything the three programs said, for a failure message.
    std::string Report() const;

    CLoggedProcess& Simulator() { return m_simulator; }
    CLoggedProcess& Chart() { return m_chart; }
    gui_driver::CTestProcess& Zorv() { return m_zorv; }

private:
    // The port the simulator's first line names; 0 before it is printed.
    unsigned short ListeningPort() const;
    // The fields of the requests `name` the simulator printed for one connection.
    std::vector<std::vector<std::string>> Requests(int connection, const std::string& name) const;

    CLoggedProcess m_simulator;
    // The simulator's port, from its own line: a fixed one could be held by another run's.
    unsigned short m_twsPort = 0;
    gui_driver::CTestProcess m_zorv;
    CLoggedProcess m_chart;
};

}  // namespace zorv_e2e
