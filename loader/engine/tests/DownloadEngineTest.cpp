#include "loader/engine/DownloadEngine.h"

#include "loader/engine/LoaderTimers.h"
#include "loader/engine/tests/FakeLoaderTimers.h"
#include "loader/engine/tests/TextOrder.h"
#include "loader/engine/LoaderTwsClient.h"
#include "loader/export/RequestExport.h"
#include "loader/export/TextExporter.h"
#include "loader/records/LoaderLog.h"
#include "loader/records/LoaderSettings.h"
#include "loader/records/LoaderTime.h"
#include "loader/records/OrderAnswer.h"
#include "loader/records/OrderCap.h"
#include "loader/records/testing/ExportRows.h"
#include "loader/records/testing/LoaderFakes.h"
#include "loader/records/testing/MemoryExportFileSystem.h"
#include "server/feed/timezones/TimeZoneList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <sstream>

namespace {

constexpr std::uint64_t kStepMs = 100;

struct HistoryCall {
    int id;
    Contract contract;
    std::string end;
    std::string duration;
    std::string barSize;
    std::string whatToShow;
    int formatDate;
    std::uint64_t tick;
};

// Plays TWS. Answers come later, from the run loop, as they would from the socket.
class CFakeTws : public ILoaderTwsClient {
public:
    explicit CFakeTws(CFakeLoaderClock& clock) : m_clock(&clock) {}

    bool eConnect(const char*, unsigned, int clientId) override
    {
        m_connectIds.push_back(clientId);
        if (m_failConnects > 0) {
            --m_failConnects;
            m_wrapper->error(-1, 502, "Couldn't connect to TWS.");
            return false;
        }
        m_connected = true;
        return true;
    }
    void eDisconnect() override
    {
        m_connected = false;
        ++m_disconnects;
    }
    int serverVersion() const override { return m_connected ? m_version : 0; }
    std::string TwsConnectionTime() const override { return "20260114 15:00:00 GMT"; }
    void setServerLogLevel(int) override {}
    void reqContractDetails(int reqId, const Contract& contract) override
    {
        m_details.push_back(contract);
        if (m_answerDetails) {
            Later([this, reqId, contract] {
                ContractDetails details;
                details.contract = contract;
                m_wrapper->contractDetails(reqId, details);
            });
        }
    }
    void reqHistoricalData(int id, const Contract& contract, const std::string& end, const std::string& duration,
                           const std::string& barSize, const std::string& whatToShow, int, int formatDate) override
    {
        m_history.push_back(HistoryCall{id, contract, end, duration, barSize, whatToShow, formatDate, m_clock->TickMs()});
        if (m_onHistory) {
            m_onHistory(m_history.back());
        }
    }
    void cancelHistoricalData(int id) override { m_cancels.push_back(id); }

    void Later(std::function<void()> answer) { m_pending.push_back(std::move(answer)); }
    void Deliver()
    {
        std::deque<std::function<void()>> answers;
        answers.swap(m_pending);
        for (auto& answer : answers) {
            answer();
        }
    }

    // Bars every `step` seconds over the chunk's span, then the end marker.
    void AnswerWithBars(const HistoryCall& call, std::uint32_t step, int volume = 8)
    {
        const COleDateTime end = ParseEnd(call.end);
        const bool seconds = call.duration.find(" S") != std::string::npos;
        const double span = std::stod(call.duration) * (seconds ? 1.0 : 86400.0);
        const std::int64_t last = end.GetUnixSeconds();
        const std::int64_t first = last - static_cast<std::int64_t>(span);
        Later([this, call, first, last, step, volume] {
            for (std::int64_t t = first - first % step + step; t <= last; t += step) {
                std::string date = std::to_string(t);
                if (call.formatDate == 1) {
                    date = CLoaderTime::FromBarTime(t).Format("%Y%m%d");
                    m_answeredStamps.push_back(date + "120000");  // daily bars stand at noon
                } else {
                    m_answeredStamps.push_back(CLoaderTime::FromBarTime(t).Format("%Y%m%d%H%M%S"));
                }
                m_wrapper->historicalData(call.id, date, 10, 11, 9, 10.5, volume, 1, 10, 0);
            }
            m_wrapper->historicalData(call.id, "finished-a-b", -1, -1, -1, -1, -1, -1, -1, 0);
        });
    }

    static COleDateTime ParseEnd(const std::string& text)
    {
        int y, mo, d, h, mi, s;
        std::sscanf(text.c_str(), "%4d%2d%2d %d:%d:%d", &y, &mo, &d, &h, &mi, &s);
        return COleDateTime(y, mo, d, h, mi, s);
    }

    CFakeLoaderClock* m_clock;
    EWrapper* m_wrapper = nullptr;
    bool m_connected = false;
    int m_version = 151;
    int m_failConnects = 0;
    bool m_answerDetails = true;
    int m_disconnects = 0;
    std::vector<int> m_connectIds;
    std::vector<Contract> m_details;
    std::vector<HistoryCall> m_history;
    std::vector<int> m_cancels;
    std::vector<std::string> m_answeredStamps;  // of every bar AnswerWithBars sent, in the order sent
    std::function<void(const HistoryCall&)> m_onHistory;
    std::deque<std::function<void()>> m_pending;
};

class DownloadEngineTest : public ::testing::Test {
protected:
    DownloadEngineTest()
        : m_clock(COleDateTime(2026, 1, 14, 15, 0, 0)), m_timers(m_clock), m_tws(m_clock), m_zones(m_zoneSource)
    {
        m_settings.m_exportTextPath = "X:\\";
        m_settings.m_dateTimeFormat = "%Y-%m-%d %H:%M:%S";
        m_settings.m_dateOnlyFormat = "%Y-%m-%d";
        m_settings.m_fnkTimerCkeckFrame = 5000;
        m_settings.m_fnkCorrectRequestZone = 0;
        m_tws.m_onHistory = [this](const HistoryCall& call) { m_tws.AnswerWithBars(call, m_barStep); };
    }

    void Build()
    {
        m_log = std::make_unique<CLoaderLog>(m_sink, m_clock, m_settings.m_dateTimeFormat, false);
        m_text = std::make_unique<CTextExporter>(m_settings, m_zones, m_clock, m_files, *m_log);
        m_export = std::make_unique<CRequestExport>(*m_text, nullptr, *m_log);
        m_engine = std::make_unique<CDownloadEngine>(m_settings, m_tws, m_timers, m_clock, m_sink, m_zones, *m_export);
        m_tws.m_wrapper = m_engine.get();
    }

    // A new engine with a fresh broker, files and status; the export writes enough rows to pump
    // messages.
    void StartAfresh(bool exportAfterAllDataDownloaded)
    {
        m_engine.reset();
        m_tws = CFakeTws(m_clock);
        m_tws.m_onHistory = [this](const HistoryCall& call) { m_tws.AnswerWithBars(call, m_barStep); };
        m_files.m_files.clear();
        m_sink = CFakeLoaderSink();
        m_settings.m_exportAfterAllDataDownloaded = exportAfterAllDataDownloaded ? 1 : 0;
        m_barStep = 300;
        Build();
    }

    SIBLoad Order(std::uint32_t types, const char* symbol = "ES")
    {
        SIBLoad order = TextOrder(m_clock.LocalNow(), types, symbol);
        order.m_daysBack = 1;
        return order;
    }

    void Send(const SIBLoad& order)
    {
        const auto raw = order.ToBytes();
        ASSERT_EQ(m_engine->ReceiveOrder(raw.data(), raw.size()), OrderAnswer::kTaken);
    }

    void StartBatch(std::initializer_list<SIBLoad> orders)
    {
        if (!m_engine) {
            Build();
        }
        m_engine->Attach();
        for (const SIBLoad& order : orders) {
            Send(order);
        }
        m_engine->Start();
        m_engine->Detach();
    }

    // Runs the timers and delivers TWS's answers until `done` or the time is up.
    bool RunUntil(const std::function<bool()>& done, std::uint64_t maxMs)
    {
        for (std::uint64_t t = 0; t < maxMs; t += kStepMs) {
            if (done()) {
                return true;
            }
            m_clock.Advance(kStepMs);
            for (unsigned id : m_timers.Due()) {
                m_engine->OnTimer(id);
            }
            m_tws.Deliver();
        }
        return done();
    }

    bool RunUntilDone(std::uint64_t maxMs = 3600000)
    {
        return RunUntil([this] { return m_sink.m_trayTip == "Fennick - Done"; }, maxMs);
    }

    // The first export file whose name, after the export folder, begins with `start` and ends
    // with `end`; "<none>" without one.
    std::string ExportFile(const std::string& start, const std::string& end = "") const
    {
        const std::string prefix = m_settings.m_exportTextPath + start;
        for (const auto& [path, text] : m_files.m_files) {
            if (path.rfind(prefix, 0) == 0 && path.size() >= prefix.size() + end.size() &&
                path.compare(path.size() - end.size(), end.size(), end) == 0) {
                return text;
            }
        }
        return "<none>";
    }

    int CountLines(const std::string& text) const
    {
        int lines = 0;
        for (std::size_t at = text.find("\r\r\n"); at != std::string::npos; at = text.find("\r\r\n", at + 3)) {
            ++lines;
        }
        return lines;
    }

    // How TWS answers one history request.
    enum class Answer { kBars, kSilence, kNoData, kPacingError, kRefused };

    // TWS answers the history requests in turn as `script` says, with one-minute bars after it.
    void ScriptAnswers(std::vector<Answer> script)
    {
        m_tws.m_onHistory = [this, script](const HistoryCall& call) {
            const std::size_t index = m_tws.m_history.size() - 1;
            switch (index < script.size() ? script[index] : Answer::kBars) {
            case Answer::kBars:
                m_tws.AnswerWithBars(call, 60);
                break;
            case Answer::kSilence:
                break;
            case Answer::kNoData:
                m_tws.Later([this, call] { m_engine->error(call.id, 162, "HMDS query returned no data: ES@SMART Trades"); });
                break;
            case Answer::kPacingError:
                m_tws.Later([this, call] { m_engine->error(call.id, 162, "Historical data request pacing violation"); });
                break;
            case Answer::kRefused:
                m_tws.Later([this, call] { m_engine->error(call.id, 200, "No security definition has been found"); });
                break;
            }
        };
    }

    // Two days of one-minute bars, Wednesday to Friday evening, asked a day at a time: three chunks
    // (each next one ends at the earliest bar held, a minute after the one before began).
    static COleDateTime RangeFirst() { return COleDateTime(2026, 3, 4, 21, 0, 0); }
    static COleDateTime RangeLast() { return COleDateTime(2026, 3, 6, 21, 0, 0); }
    SIBLoad RangeOrder()
    {
        m_settings.m_fnkBarFrame = 1;
        SIBLoad order = Order(SIBLoad::kOneMinute);
        order.m_rangeType = 1;
        order.m_firstDate = RangeFirst();
        order.m_lastDate = RangeLast();
        return order;
    }

    // A fresh engine with no retry allowed loads RangeOrder() while TWS answers as `script` says.
    void LoadRangeWithoutRetries(const std::vector<Answer>& script)
    {
        StartAfresh(false);
        m_settings.m_fnkDataRetryCount = 0;
        ScriptAnswers(script);
        StartBatch({RangeOrder()});
        ASSERT_TRUE(RunUntilDone());
    }

    // The stamps of a minute every minute from `first` to `last`, both included.
    static std::vector<std::string> EveryMinute(const COleDateTime& first, const COleDateTime& last)
    {
        std::vector<std::string> stamps;
        for (std::int64_t t = first.GetUnixSeconds(); t <= last.GetUnixSeconds(); t += 60) {
            stamps.push_back(CLoaderTime::FromBarTime(t).Format("%Y%m%d%H%M%S"));
        }
        return stamps;
    }

    CLoaderSettings m_settings;
    CFakeLoaderClock m_clock;
    CFakeLoaderTimers m_timers;
    CFakeTws m_tws;
    CFakeLoaderSink m_sink;
    CFakeZoneSource m_zoneSource;
    CTimeZoneList m_zones;
    CMemoryExportFileSystem m_files;
    std::unique_ptr<CLoaderLog> m_log;
    std::unique_ptr<CTextExporter> m_text;
    std::unique_ptr<CRequestExport> m_export;
    std::unique_ptr<CDownloadEngine> m_engine;
    std::uint32_t m_barStep = 3600;
};

TEST_F(DownloadEngineTest, EachTypeGoesFromDetailsThroughChunksToItsFile)
{
    const struct {
        std::uint32_t type;
        const char* barSize;
        const char* duration;
        int formatDate;
        const char* suffix;
        std::uint32_t step;
    } cases[] = {
        {SIBLoad::kTicks, "30 SECS", "1000 S", 2, " TICK.txt", 300},
        {SIBLoad::kOneMinute, "1 MIN", "5 D", 2, " 1 MIN.txt", 3600},
        {SIBLoad::kFiveMinutes, "5 MINS", "5 D", 2, " 5 MIN.txt", 3600},
        {SIBLoad::kDaily, "1 DAY", "30 D", 1, " DAY.txt", 86400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.suffix);
        m_engine.reset();
        m_tws = CFakeTws(m_clock);
        m_tws.m_onHistory = [this](const HistoryCall& call) { m_tws.AnswerWithBars(call, m_barStep); };
        m_files.m_files.clear();
        m_sink = CFakeLoaderSink();
        m_barStep = c.step;
        SIBLoad order = Order(c.type);
        if (c.type == SIBLoad::kDaily) {
            order.m_daysBack = 10;
        }
        StartBatch({order});
        ASSERT_TRUE(RunUntilDone());
        ASSERT_EQ(m_tws.m_details.size(), 1u);
        EXPECT_EQ(m_tws.m_details[0].symbol, "ES");
        ASSERT_FALSE(m_tws.m_history.empty());
        const HistoryCall& first = m_tws.m_history.front();
        EXPECT_EQ(first.barSize, c.barSize);
        EXPECT_EQ(first.duration, c.duration);
        EXPECT_EQ(first.formatDate, c.formatDate);
        EXPECT_EQ(first.whatToShow, "TRADES");
        // The first chunk ends at the time it is sent: the clock, a few seconds after the start.
        EXPECT_EQ(first.end.substr(0, 12), "20260114 15:");
        const std::string file = ExportFile("", c.suffix);
        ASSERT_NE(file, "<none>");
        EXPECT_EQ(file.rfind(CTextExporter::kHeader, 0), 0u);
        // Every bar TWS sent, once and in time order, though TWS may send a bar again at a chunk's
        // seam. Ticks are compared by their times: each bar makes exactly four of them
        // (TicksAreMadeFromBarsAndExportedExactly shows which).
        std::vector<std::string> answered = m_tws.m_answeredStamps;
        std::sort(answered.begin(), answered.end());
        answered.erase(std::unique(answered.begin(), answered.end()), answered.end());
        std::vector<std::string> stamps = RowStamps(file);
        ASSERT_FALSE(answered.empty());
        EXPECT_TRUE(std::is_sorted(stamps.begin(), stamps.end()));
        if (c.type == SIBLoad::kTicks) {
            for (auto run = stamps.begin(); run != stamps.end();) {
                const auto next = std::upper_bound(run, stamps.end(), *run);
                EXPECT_EQ(next - run, 4) << *run << " has " << (next - run) << " ticks";
                run = next;
            }
            stamps.erase(std::unique(stamps.begin(), stamps.end()), stamps.end());
        }
        EXPECT_EQ(stamps, answered);
        EXPECT_TRUE(m_sink.HasLineContaining("Exported ES "));
        EXPECT_EQ(m_tws.m_connectIds, std::vector<int>{12});
        EXPECT_TRUE(m_engine->GetEntries().empty());
    }
}

TEST_F(DownloadEngineTest, TicksAreMadeFromBarsAndExportedExactly)
{
    m_settings.m_fnkTickVol = 1;
    int calls = 0;
    m_tws.m_onHistory = [&](const HistoryCall& call) {
        const bool withBars = ++calls == 1;
        m_tws.Later([this, call, withBars] {
            const std::int64_t t = COleDateTime(2026, 1, 14, 14, 59, 0).GetUnixSeconds();
            if (withBars) {
                m_engine->historicalData(call.id, std::to_string(t), 10, 12, 9, 11, 3, 1, 10, 0);
                m_engine->historicalData(call.id, std::to_string(t + 30), 11, 11, 11, 11, 9, 1, 10, 0);
            }
            m_engine->historicalData(call.id, "finished", -1, -1, -1, -1, -1, -1, -1, 0);
        });
    };
    StartBatch({Order(SIBLoad::kTicks)});
    ASSERT_TRUE(RunUntilDone());
    EXPECT_EQ(ExportFile("", " TICK.txt"), std::string(CTextExporter::kHeader) +
                                               "\r\r\n"
                                               "ES,0,20260114,145900,11.00000,11.00000,11.00000,11.00000,3,0\r\r\n"
                                               "ES,0,20260114,145930,11.00000,11.00000,11.00000,11.00000,2,0\r\r\n"
                                               "ES,0,20260114,145930,11.00000,11.00000,11.00000,11.00000,2,0\r\r\n"
                                               "ES,0,20260114,145930,11.00000,11.00000,11.00000,11.00000,2,0\r\r\n"
                                               "ES,0,20260114,145930,11.00000,11.00000,11.00000,11.00000,3,0\r\r\n");
}

TEST_F(DownloadEngineTest, HistoryRequestsNeverOutrunTheBrokersPacing)
{
    m_settings.m_fnkTimerCkeckFrame = 3000;  // raised to 5 s
    m_settings.m_fnkBarFrame = 1;
    m_barStep = 43200;
    SIBLoad a = Order(SIBLoad::kOneMinute, "ES");
    a.m_daysBack = 120;
    SIBLoad b = Order(SIBLoad::kFiveMinutes, "NQ");
    b.m_daysBack = 30;
    StartBatch({a, b});
    ASSERT_TRUE(RunUntilDone(6 * 3600000));
    const auto& calls = m_tws.m_history;
    ASSERT_GT(calls.size(), 100u);
    for (std::size_t i = 1; i < calls.size(); ++i) {
        EXPECT_GE(calls[i].tick - calls[i - 1].tick, 5000u) << i;
    }
    for (std::size_t i = 60; i < calls.size(); ++i) {
        EXPECT_GE(calls[i].tick - calls[i - 60].tick, 600000u) << i;
    }
    // Every chunk went out under its own id.
    for (std::size_t i = 1; i < calls.size(); ++i) {
        EXPECT_NE(calls[i].id, calls[i - 1].id);
    }
}

TEST_F(DownloadEngineTest, AnAnsweredRequestWaitingForItsSlotIsNotDead)
{
    m_settings.m_deadRequestCheckTime = 1;
    m_settings.m_fnkTimerCkeckFrame = 10000;
    m_settings.m_fnkBarFrame = 1;
    SIBLoad order = Order(SIBLoad::kOneMinute);
    order.m_daysBack = 3;
    StartBatch({order});
    ASSERT_TRUE(RunUntilDone());
    EXPECT_GE(m_tws.m_history.size(), 3u);
    EXPECT_TRUE(m_tws.m_cancels.empty());
    EXPECT_FALSE(m_sink.HasLineContaining("doesn't respond"));
}

TEST_F(DownloadEngineTest, ASilentChunkIsCancelledAskedAgainReconnectedThenGivenUp)
{
    m_settings.m_fnkDataRetryCount = 2;
    m_tws.m_onHistory = nullptr;  // TWS never answers
    StartBatch({Order(SIBLoad::kOneMinute)});
    ASSERT_TRUE(RunUntilDone());
    const std::uint32_t R = m_settings.m_fnkDataRetryCount;
    ASSERT_EQ(m_tws.m_history.size(), R + 3);
    EXPECT_EQ(m_tws.m_cancels.size(), R + 1);
    // The same chunk every time (nothing of it was answered), never twice within 15 s.
    for (std::size_t i = 1; i < m_tws.m_history.size(); ++i) {
        EXPECT_EQ(m_tws.m_history[i].end, m_tws.m_history[0].end);
        EXPECT_EQ(m_tws.m_history[i].duration, m_tws.m_history[0].duration);
        EXPECT_GE(m_tws.m_history[i].tick - m_tws.m_history[i - 1].tick, 15000u) << i;
    }
    EXPECT_EQ(m_tws.m_connectIds.size(), 2u);  // the first connect and the reconnect
    EXPECT_TRUE(m_sink.HasLineContaining("History request cacelled, trying to rerequest."));
    EXPECT_TRUE(m_sink.HasLineContaining("Disconnected, trying to rerequest."));
    EXPECT_TRUE(m_files.m_files.empty());  // a failed request has nothing to export
}

TEST_F(DownloadEngineTest, AFailedReconnectRearmsTheConnectTimerAndTheRequestGoesOn)
{
    m_settings.m_fnkDataRetryCount = 0;
    int calls = 0;
    m_tws.m_onHistory = [&](const HistoryCall& call) {
        // Silent twice (a cancel, then a reconnect that fails at first), then answers.
        if (++calls == 2) {
            m_tws.m_failConnects = 2;
        }
        if (calls >= 3) {
            m_tws.AnswerWithBars(call, m_barStep);
        }
    };
    StartBatch({Order(SIBLoad::kOneMinute)});
    ASSERT_TRUE(RunUntilDone());
    // 12 connects, the reconnect tries 12 and fails, the connect timer tries 13 (fails) and 14.
    EXPECT_EQ(m_tws.m_connectIds, (std::vector<int>{12, 12, 13, 14}));
    EXPECT_NE(ExportFile("", " 1 MIN.txt"), "<none>");
}

TEST_F(DownloadEngineTest, DetailsThatNeverComeAreAskedThreeTimesThenTheRequestFails)
{
    m_tws.m_answerDetails = false;
    StartBatch({Order(SIBLoad::kOneMinute)});
    ASSERT_TRUE(RunUntilDone());
    ASSERT_EQ(m_tws.m_details.size(), 3u);
    EXPECT_TRUE(m_tws.m_details[1].includeExpired);
    EXPECT_TRUE(m_tws.m_details[2].expiry.empty());
    EXPECT_TRUE(m_sink.HasLineContaining(" Cancelling request"));
    EXPECT_TRUE(m_tws.m_history.empty());
}

TEST_F(DownloadEngineTest, BrokerErrorsEndRetryOrLeaveTheRequest)
{
    const std::string noPermissions = "No market data permissions for NYSE STK";
    enum Outcome { kFailed, kStillOut };
    const struct {
        const char* name;
        int code;
        int version;
        std::string text;
        Outcome outcome;
        std::size_t requests;
    } cases[] = {
        {"no permissions", 162, 151, noPermissions, kFailed, 1},
        {"pacing violation every time", 162, 151, "Historical data request pacing violation", kFailed, 5},
        {"no security definition", 200, 151, "No security definition has been found", kFailed, 1},
        {"validation error", 321, 151, "Error validating request", kFailed, 5},
        // An old TWS reports its history errors under other codes: 162 leaves the chunk out,
        // waiting for its answer or the dead-request check.
        {"old TWS reports 162 otherwise", 162, 22, "pacing violation", kStillOut, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_engine.reset();
        m_tws = CFakeTws(m_clock);
        m_tws.m_version = c.version;
        m_files.m_files.clear();
        m_sink = CFakeLoaderSink();
        m_settings.m_fnkDataRetryCount = 3;
        m_settings.m_deadRequestCheckTime = 3600;  // only the errors act here
        m_tws.m_onHistory = [this, c](const HistoryCall& call) {
            m_tws.Later([this, c, call] { m_engine->error(call.id, c.code, c.text); });
        };
        StartBatch({Order(SIBLoad::kOneMinute)});
        const bool done = RunUntil([this] { return m_sink.m_trayTip == "Fennick - Done"; }, 1800000);
        EXPECT_EQ(m_tws.m_history.size(), c.requests);
        EXPECT_EQ(ExportFile("", " 1 MIN.txt"), "<none>");
        EXPECT_TRUE(m_sink.HasLineContaining(" | " + std::to_string(c.code) + " | "));
        if (c.outcome == kFailed) {
            EXPECT_TRUE(done);
            EXPECT_TRUE(m_engine->GetEntries().empty());
        } else {
            EXPECT_FALSE(done);
            ASSERT_EQ(m_engine->GetEntries().size(), 1u);
            const SIBRequest& request = *m_engine->GetEntries().begin()->second.request;
            EXPECT_TRUE(request.m_outstanding);
            EXPECT_FALSE(request.m_failed);
            EXPECT_FALSE(request.m_finished);
            EXPECT_TRUE(m_engine->IsRequestInProgress());
        }
    }
}

TEST_F(DownloadEngineTest, NoDataErrorsPageOnAndErrorsAfterTheDataKeepIt)
{
    m_settings.m_fnkBarFrame = 1;
    m_settings.m_fnkTimerCkeckFrame = 5000;
    SIBLoad order = Order(SIBLoad::kOneMinute);
    order.m_daysBack = 3;
    int calls = 0;
    m_tws.m_onHistory = [&](const HistoryCall& call) {
        ++calls;
        if (calls == 1) {
            m_tws.Later([this, call] { m_engine->error(call.id, 162, "HMDS query returned no data: ES@SMART Trades"); });
        } else if (calls == 2) {
            m_tws.AnswerWithBars(call, 3600);
        } else {
            m_tws.Later([this, call] { m_engine->error(call.id, 321, "Error validating request"); });
        }
    };
    StartBatch({order});
    ASSERT_TRUE(RunUntilDone());
    ASSERT_GE(m_tws.m_history.size(), 3u);
    // The chunk without data is skipped but for a bar: the next one ends a bar after it began,
    // for the bar across its start, which lay wholly inside neither window.
    const COleDateTime firstEnd = CFakeTws::ParseEnd(m_tws.m_history[0].end);
    EXPECT_EQ(m_tws.m_history[1].end,
              (firstEnd - COleDateTimeSpan(1.0) + COleDateTimeSpan(0, 0, 1, 0)).Format("%Y%m%d %H:%M:%S GMT"));
    // 321 after data ends the request with what it has.
    EXPECT_EQ(m_tws.m_history.size(), 3u);
    EXPECT_GT(CountLines(ExportFile("", " 1 MIN.txt")), 10);
}

TEST_F(DownloadEngineTest, ARunOfChunksWithoutDataPagesOnWithoutUsingUpTheRetries)
{
    m_settings.m_fnkBarFrame = 1;
    m_settings.m_fnkDataRetryCount = 3;
    SIBLoad order = Order(SIBLoad::kOneMinute);
    order.m_daysBack = 14;
    // More empty chunks in a row than the retries allow, then data.
    const std::size_t emptyChunks = m_settings.m_fnkDataRetryCount + 4;
    m_tws.m_onHistory = [&](const HistoryCall& call) {
        if (m_tws.m_history.size() <= emptyChunks) {
            m_tws.Later([this, call] { m_engine->error(call.id, 162, "HMDS query returned no data: ES@SMART Trades"); });
        } else {
            m_tws.AnswerWithBars(call, 3600);
        }
    };
    StartBatch({order});
    ASSERT_TRUE(RunUntilDone());
    EXPECT_FALSE(m_sink.HasLineContaining("given up"));
    ASSERT_GT(m_tws.m_history.size(), emptyChunks + 1);
    // Each chunk is asked once, each ending before the one before it.
    for (std::size_t i = 1; i < m_tws.m_history.size(); ++i) {
        EXPECT_LT(CFakeTws::ParseEnd(m_tws.m_history[i].end), CFakeTws::ParseEnd(m_tws.m_history[i - 1].end)) << i;
    }
    EXPECT_GT(CountLines(ExportFile("", " 1 MIN.txt")), 10);
}

TEST_F(DownloadEngineTest, ARetryAsksTheSameChunkAgainAndTheExportKeepsEveryBarOfTheRange)
{
    enum Fault { kPacingError, kSilence, kValidationError };
    const struct {
        const char* name;
        std::uint32_t type;
        COleDateTime first, last;
        std::uint32_t frame;  // days per chunk
        int faultyCall;       // the history request (from 1) that gets the fault
        Fault fault;
    } cases[] = {
        {"one-minute, pacing error on the second chunk", SIBLoad::kOneMinute, COleDateTime(2026, 3, 4, 21, 0, 0),
         COleDateTime(2026, 3, 6, 21, 0, 0), 1, 2, kPacingError},
        {"one-minute, pacing error before any bar", SIBLoad::kOneMinute, COleDateTime(2026, 3, 4, 21, 0, 0),
         COleDateTime(2026, 3, 6, 21, 0, 0), 1, 1, kPacingError},
        {"one-minute, second chunk silent", SIBLoad::kOneMinute, COleDateTime(2026, 3, 4, 21, 0, 0),
         COleDateTime(2026, 3, 6, 21, 0, 0), 1, 2, kSilence},
        {"five-minute, validation error before any bar", SIBLoad::kFiveMinutes, COleDateTime(2026, 3, 4, 21, 0, 0),
         COleDateTime(2026, 3, 6, 21, 0, 0), 1, 1, kValidationError},
        {"daily, pacing error before any bar", SIBLoad::kDaily, COleDateTime(2026, 1, 1, 0, 0, 0),
         COleDateTime(2026, 1, 14, 0, 0, 0), 30, 1, kPacingError},
        {"daily, pacing error after bars", SIBLoad::kDaily, COleDateTime(2026, 1, 1, 0, 0, 0),
         COleDateTime(2026, 1, 14, 0, 0, 0), 5, 2, kPacingError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_engine.reset();
        m_tws = CFakeTws(m_clock);
        m_files.m_files.clear();
        m_sink = CFakeLoaderSink();
        m_settings.m_fnkBarFrame = c.frame;
        m_settings.m_fnkDayFrame = c.frame;
        const std::uint32_t step = c.type == SIBLoad::kDaily ? 86400 : c.type == SIBLoad::kFiveMinutes ? 300 : 60;
        int calls = 0;
        m_tws.m_onHistory = [&, step](const HistoryCall& call) {
            if (++calls != c.faultyCall) {
                m_tws.AnswerWithBars(call, step);
            } else if (c.fault == kPacingError) {
                m_tws.Later([&, call] { m_engine->error(call.id, 162, "Historical data request pacing violation"); });
            } else if (c.fault == kValidationError) {
                m_tws.Later([&, call] { m_engine->error(call.id, 321, "Error validating request"); });
            }
        };
        SIBLoad order = Order(c.type);
        order.m_rangeType = 1;
        order.m_firstDate = c.first;
        order.m_lastDate = c.last;
        StartBatch({order});
        ASSERT_TRUE(RunUntilDone());

        ASSERT_GT(m_tws.m_history.size(), static_cast<std::size_t>(c.faultyCall));
        const HistoryCall& faulty = m_tws.m_history[c.faultyCall - 1];
        const HistoryCall& retry = m_tws.m_history[c.faultyCall];
        EXPECT_EQ(retry.end, faulty.end);
        EXPECT_EQ(retry.duration, faulty.duration);
        EXPECT_GE(retry.tick - faulty.tick, 15000u);

        // Every bar of the range, once, in order: none lost at the end, none in a skipped span.
        std::vector<std::string> expected;
        const std::int64_t first = c.first.GetUnixSeconds();
        const std::int64_t last = c.last.GetUnixSeconds();
        for (std::int64_t t = first; t <= last; t += step) {
            if (c.type == SIBLoad::kDaily) {
                if (t + 43200 <= last) {  // daily bars stand at noon of their day
                    expected.push_back(CLoaderTime::FromBarTime(t).Format("%Y%m%d") + "120000");
                }
            } else {
                expected.push_back(CLoaderTime::FromBarTime(t).Format("%Y%m%d%H%M%S"));
            }
        }
        const std::vector<std::string> stamps = RowStamps(ExportFile("", c.type == SIBLoad::kDaily ? " DAY.txt" : " MIN.txt"));
        EXPECT_EQ(stamps.size(), expected.size());
        EXPECT_EQ(stamps, expected);
    }
}

TEST_F(DownloadEngineTest, EachChunkHasTheRetriesOfItsOwn)
{
    using A = Answer;
    // With no retry allowed, a silent chunk is still cancelled and asked again once, then asked
    // once more after a reconnect: two silences a chunk, and none is given up.
    const struct {
        const char* name;
        std::vector<Answer> script;
        std::vector<std::string> stamps;
    } cases[] = {
        {"two silences before every chunk",
         {A::kSilence, A::kSilence, A::kBars, A::kSilence, A::kSilence, A::kBars, A::kSilence, A::kSilence, A::kBars},
         EveryMinute(RangeFirst(), RangeLast())},
        // The first day has no data; the day before it is a new question. It reaches a bar into
        // the day without data, where this TWS, unlike the real one, has bars after all.
        {"a silence, no data, then two silences",
         {A::kSilence, A::kNoData, A::kSilence, A::kSilence, A::kBars, A::kSilence, A::kSilence, A::kBars},
         EveryMinute(RangeFirst(), RangeFirst() + COleDateTimeSpan(1, 0, 2, 0))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(LoadRangeWithoutRetries(c.script));
        EXPECT_FALSE(m_sink.HasLineContaining("given up"));
        EXPECT_EQ(m_tws.m_history.size(), c.script.size());  // its last chunk reaches the range's start
        EXPECT_EQ(RowStamps(ExportFile("", " 1 MIN.txt")), c.stamps);
    }
}

TEST_F(DownloadEngineTest, ARequestGivenUpAfterBarsArrivedExportsTheBarsItHas)
{
    using A = Answer;
    const struct {
        const char* name;
        std::vector<Answer> script;
        const char* line;  // a status line that says why it ended
    } cases[] = {
        // Cancelled, reconnected, then given up.
        {"the second chunk stays silent", {A::kBars, A::kSilence, A::kSilence, A::kSilence}, "given up"},
        {"the second chunk meets pacing errors", {A::kBars, A::kPacingError, A::kPacingError}, "given up"},
        {"the second chunk is refused", {A::kBars, A::kRefused}, " | 200 | "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(LoadRangeWithoutRetries(c.script));
        EXPECT_EQ(m_tws.m_history.size(), c.script.size());
        EXPECT_TRUE(m_sink.HasLineContaining(c.line));
        // The first day, every minute of it: the first window reaches a minute past the range,
        // and this TWS stamps a bar with its end.
        EXPECT_EQ(RowStamps(ExportFile("", " 1 MIN.txt")),
                  EveryMinute(RangeLast() - COleDateTimeSpan(1.0) + COleDateTimeSpan(0, 0, 2, 0), RangeLast()));
    }
}

TEST_F(DownloadEngineTest, AnswersToAnEarlierRequestIdAreIgnored)
{
    // The first chunk stays silent and is asked again under a new id; TWS then answers the old
    // id late, before it answers the new one.
    const struct {
        const char* name;
        std::function<void(CDownloadEngine&, int oldId)> lateAnswer;
    } cases[] = {
        {"late bars and end marker",
         [](CDownloadEngine& engine, int oldId) {
             for (int minute = 0; minute < 3; ++minute) {
                 const COleDateTime t = RangeLast() - COleDateTimeSpan(0, 1, minute, 30);
                 engine.historicalData(oldId, std::to_string(t.GetUnixSeconds()), 99, 99, 99, 99, 1, 1, 99, 0);
             }
             engine.historicalData(oldId, "finished", -1, -1, -1, -1, -1, -1, -1, 0);
         }},
        {"a late no-data error",
         [](CDownloadEngine& engine, int oldId) {
             engine.error(oldId, 162, "HMDS query returned no data: ES@SMART Trades");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartAfresh(false);
        m_tws.m_onHistory = [&](const HistoryCall& call) {
            if (m_tws.m_history.size() == 2) {
                const int oldId = m_tws.m_history[0].id;
                ASSERT_NE(call.id, oldId);
                m_tws.Later([&, oldId] { c.lateAnswer(*m_engine, oldId); });
            }
            if (m_tws.m_history.size() >= 2) {
                m_tws.AnswerWithBars(call, 60);
            }
        };
        StartBatch({RangeOrder()});
        ASSERT_TRUE(RunUntilDone());
        const std::string file = ExportFile("", " 1 MIN.txt");
        EXPECT_EQ(RowStamps(file), EveryMinute(RangeFirst(), RangeLast()));
        EXPECT_EQ(file.find("99.0"), std::string::npos);
    }
}

TEST_F(DownloadEngineTest, ConnectivityErrorsConnectAgainAndTheDownloadGoesOn)
{
    const struct {
        int code;
        const char* text;
        bool pacingStops;  // history requests wait for the connection
    } cases[] = {
        {1100, "Connectivity between IB and TWS has been lost.", true},
        {1101, "Connectivity between IB and TWS has been restored - data lost.", false},
        {1102, "Connectivity between IB and TWS has been restored - data maintained.", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        StartAfresh(false);
        bool connectSet = false;
        bool pacingSet = true;
        m_tws.m_onHistory = [&](const HistoryCall& call) {
            if (m_tws.m_history.size() == 1) {
                m_tws.Later([&] {
                    m_engine->error(-1, c.code, c.text);
                    connectSet = m_timers.IsSet(CDownloadEngine::kConnectTimer);
                    pacingSet = m_timers.IsSet(CDownloadEngine::kPacingTimer);
                });
            }
            m_tws.AnswerWithBars(call, 60);
        };
        StartBatch({RangeOrder()});
        ASSERT_TRUE(RunUntilDone());
        EXPECT_TRUE(connectSet);
        EXPECT_EQ(pacingSet, !c.pacingStops);
        EXPECT_EQ(m_tws.m_connectIds, (std::vector<int>{12, 12}));  // the connection stood: same id
        EXPECT_EQ(RowStamps(ExportFile("", " 1 MIN.txt")), EveryMinute(RangeFirst(), RangeLast()));
    }
}

TEST_F(DownloadEngineTest, APacingScaleOnlyEverShortensTheTimersAndTheInterval)
{
    const struct {
        double scale;
        unsigned pacingPeriod;
        unsigned orderPeriod;
        std::uint64_t interval;
    } cases[] = {
        {1.0, 1000, 500, 5000},
        {0.1, 100, 50, 500},
        {2.0, 1000, 500, 5000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        StartAfresh(false);
        m_settings.m_pacingScale = c.scale;
        StartBatch({RangeOrder()});
        ASSERT_TRUE(RunUntil([this] { return m_tws.m_history.size() >= 3; }, 600000));
        EXPECT_EQ(m_timers.Period(CDownloadEngine::kPacingTimer), c.pacingPeriod);
        EXPECT_EQ(m_timers.Period(CDownloadEngine::kOrderTimer), c.orderPeriod);
        // The next chunk leaves at the first pacing tick once the interval has passed.
        for (std::size_t i = 1; i < m_tws.m_history.size(); ++i) {
            const std::uint64_t gap = m_tws.m_history[i].tick - m_tws.m_history[i - 1].tick;
            EXPECT_GE(gap, c.interval) << i;
            EXPECT_LE(gap, c.interval + c.pacingPeriod + kStepMs) << i;
        }
    }
}

TEST_F(DownloadEngineTest, ABatchThatArrivesDuringTheFinalExportIsServed)
{
    // Exported request by request, the final export pumps too (it finds nothing left to write
    // but the last request's export runs in the same step); exported at the end, all of it does.
    for (const bool exportAtTheEnd : {false, true}) {
        SCOPED_TRACE(exportAtTheEnd ? "export after all data downloaded" : "export per request");
        StartAfresh(exportAtTheEnd);
        bool injected = false;
        m_sink.m_onPump = [&] {
            if (injected || !m_export->IsExporting()) {
                return;
            }
            injected = true;
            // The server hands over a second batch, and the connect timer fires inside the pump.
            m_engine->Attach();
            const auto raw = Order(SIBLoad::kOneMinute, "NQ").ToBytes();
            m_engine->ReceiveOrder(raw.data(), raw.size());
            m_engine->Start();
            m_engine->Detach();
            m_engine->OnTimer(CDownloadEngine::kConnectTimer);
        };
        StartBatch({Order(SIBLoad::kOneMinute, "ES")});
        ASSERT_TRUE(RunUntil([&] { return ExportFile("ES ") != "<none>"; }, 3600000));
        ASSERT_TRUE(injected);
        ASSERT_TRUE(RunUntil([&] { return ExportFile("NQ ") != "<none>"; }, 3600000))
            << "orders waiting: " << m_engine->GetIncomingCount();
        EXPECT_GT(CountLines(ExportFile("NQ ")), 1);
        ASSERT_TRUE(RunUntilDone());
        EXPECT_FALSE(m_tws.m_connected);
    }
}

TEST_F(DownloadEngineTest, AConnectionLostDuringTheFinalExportLeavesNoReconnectAfterDone)
{
    const struct {
        const char* name;
        std::function<void(CDownloadEngine&)> lose;
    } events[] = {
        {"1100", [](CDownloadEngine& e) { e.error(-1, 1100, "Connectivity between IB and TWS has been lost."); }},
        {"socket closed", [](CDownloadEngine& e) { e.connectionClosed(); }},
    };
    for (const auto& event : events) {
        for (const bool exportAtTheEnd : {false, true}) {
            SCOPED_TRACE(std::string(event.name) + (exportAtTheEnd ? ", export at the end" : ", export per request"));
            StartAfresh(exportAtTheEnd);
            bool lost = false;
            m_sink.m_onPump = [&] {
                if (!lost && m_export->IsExporting()) {
                    lost = true;
                    event.lose(*m_engine);
                }
            };
            StartBatch({Order(SIBLoad::kOneMinute, "ES")});
            ASSERT_TRUE(RunUntilDone());
            ASSERT_TRUE(lost);
            EXPECT_FALSE(m_timers.IsSet(CDownloadEngine::kConnectTimer));
            const std::size_t connects = m_tws.m_connectIds.size();
            RunUntil([] { return false; }, 60000);
            EXPECT_EQ(m_tws.m_connectIds.size(), connects) << "connected again after Done";
            EXPECT_NE(ExportFile("ES "), "<none>");
        }
    }
}

TEST_F(DownloadEngineTest, IntradayRequestEndsAreSentInBritishTimeWhenAsked)
{
    const struct {
        const char* name;
        COleDateTime now;
        std::uint32_t correct;
        const char* end;
    } cases[] = {
        {"summer, corrected", COleDateTime(2026, 6, 10, 15, 0, 0), 1, "20260610 16:00"},
        {"winter, corrected", COleDateTime(2026, 1, 14, 15, 0, 0), 1, "20260114 15:00"},
        {"summer, not corrected", COleDateTime(2026, 6, 10, 15, 0, 0), 0, "20260610 15:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_engine.reset();
        m_clock.m_utc = c.now;
        m_tws = CFakeTws(m_clock);
        m_settings.m_fnkCorrectRequestZone = c.correct;
        StartBatch({Order(SIBLoad::kOneMinute)});
        ASSERT_TRUE(RunUntil([this] { return !m_tws.m_history.empty(); }, 60000));
        EXPECT_EQ(m_tws.m_history.front().end.substr(0, 14), c.end);
    }
}

TEST_F(DownloadEngineTest, DailyBarsMoveBackADayOnlyWhenTheCorrectionAsks)
{
    const struct {
        std::uint32_t option;
        std::int32_t localOffset;
        const char* stamp;
    } cases[] = {
        {0, 300, "20150306120000"},
        {1, 239, "20150306120000"},
        {1, 240, "20150305120000"},
        {2, -300, "20150305120000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.option) + " at " + std::to_string(c.localOffset));
        m_engine.reset();
        m_tws = CFakeTws(m_clock);
        m_files.m_files.clear();
        m_sink = CFakeLoaderSink();
        m_settings.m_fnkCorrectDayBarTime = c.option;
        m_settings.m_localZoneOffset = c.localOffset;
        m_tws.m_onHistory = [this](const HistoryCall& call) {
            m_tws.Later([this, call] {
                m_engine->historicalData(call.id, "20150306", 1, 2, 0.5, 1.5, 7, 1, 1, 0);
                m_engine->historicalData(call.id, "finished", -1, -1, -1, -1, -1, -1, -1, 0);
            });
        };
        SIBLoad order = Order(SIBLoad::kDaily);
        order.m_rangeType = 1;
        order.m_firstDate = COleDateTime(2015, 3, 1, 0, 0, 0);
        order.m_lastDate = COleDateTime(2015, 3, 10, 0, 0, 0);
        StartBatch({order});
        ASSERT_TRUE(RunUntilDone());
        EXPECT_EQ(RowStamps(ExportFile("", " DAY.txt")), std::vector<std::string>{c.stamp});
    }
}

TEST_F(DownloadEngineTest, FuturesAndOptionsTakeTheContractWhoseExpiryMonthMatches)
{
    const struct {
        const char* name;
        const char* secType;
        const char* detailsExpiry;
        const char* detailsMultiplier;
        bool requested;            // the details were taken and history asked for
        const char* sentExpiry;    // the expiry of the history request
        const char* sentLocal;     // its local symbol
    } cases[] = {
        {"future of the month", "FUT", "20260320", "50", true, "202603", "ESH6"},
        {"option of the month", "OPT", "20260320", "50", true, "202603", "ESH6"},
        {"future of another month", "FUT", "20260619", "50", true, "202603", ""},
        {"stock keeps its own contract", "STK", "20260320", "50", true, "202603", ""},
        {"another month and multiplier is no answer", "FUT", "20260619", "5", false, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_engine.reset();
        m_tws = CFakeTws(m_clock);
        m_sink = CFakeLoaderSink();
        m_tws.m_answerDetails = false;
        SIBLoad order = Order(SIBLoad::kOneMinute);
        order.m_secType = c.secType;
        order.m_expiry = "202603";
        order.m_multiplierText = "50";
        order.m_exchange = "GLOBEX";
        StartBatch({order});
        ASSERT_TRUE(RunUntil([this] { return !m_tws.m_details.empty(); }, 60000));
        ContractDetails details;
        details.contract = m_tws.m_details.front();
        details.contract.expiry = c.detailsExpiry;
        details.contract.multiplier = c.detailsMultiplier;
        details.contract.localSymbol = "ESH6";
        details.contract.conId = 4711;
        m_engine->contractDetails(1, details);
        RunUntil([this] { return !m_tws.m_history.empty(); }, 30000);
        ASSERT_EQ(m_tws.m_history.size(), c.requested ? 1u : 0u);
        if (c.requested) {
            const Contract& sent = m_tws.m_history.front().contract;
            EXPECT_EQ(sent.expiry, c.sentExpiry);
            EXPECT_EQ(sent.localSymbol, c.sentLocal);
            EXPECT_FALSE(sent.includeExpired);
        }
    }
}

TEST_F(DownloadEngineTest, ExportAfterAllDataDownloadedWritesTheWholeBatchAtTheEndTicksFirst)
{
    for (const bool afterAll : {false, true}) {
        SCOPED_TRACE(afterAll ? "after all" : "each when the walk finds it finished");
        m_engine.reset();
        m_tws = CFakeTws(m_clock);
        m_tws.m_onHistory = [this](const HistoryCall& call) { m_tws.AnswerWithBars(call, 300); };
        m_files.m_files.clear();
        m_sink = CFakeLoaderSink();
        m_settings.m_exportAfterAllDataDownloaded = afterAll;
        // The minutes are served first and so stand first in key order; the final export
        // writes ticks before everything else.
        StartBatch({Order(SIBLoad::kOneMinute, "ES"), Order(SIBLoad::kTicks, "NQ")});
        ASSERT_TRUE(RunUntilDone());
        std::vector<std::string> exported;
        for (const std::string& line : m_sink.m_lines) {
            for (const char* symbol : {"ES", "NQ"}) {
                if (line.find(std::string("Exported ") + symbol + " ") != std::string::npos) {
                    exported.push_back(symbol);
                }
            }
        }
        EXPECT_EQ(exported, afterAll ? (std::vector<std::string>{"NQ", "ES"}) : (std::vector<std::string>{"ES", "NQ"}));
    }
}

TEST_F(DownloadEngineTest, BarsWithBadTimesAreDroppedWithAStatusLine)
{
    SIBLoad daily = Order(SIBLoad::kDaily);
    daily.m_daysBack = 10;
    m_tws.m_onHistory = [this](const HistoryCall& call) {
        m_tws.Later([this, call] {
            if (call.formatDate == 1) {
                m_engine->historicalData(call.id, "2026", 1, 1, 1, 1, 1, 1, 1, 0);
                m_engine->historicalData(call.id, "20260112", 2, 2, 2, 2, 2, 1, 2, 0);
            } else {
                m_engine->historicalData(call.id, "12:00", 1, 1, 1, 1, 1, 1, 1, 0);
                m_engine->historicalData(call.id, std::to_string(COleDateTime(2026, 1, 14, 14, 0, 0).GetUnixSeconds()),
                                         2, 2, 2, 2, 2, 1, 2, 0);
            }
            m_engine->historicalData(call.id, "finished", -1, -1, -1, -1, -1, -1, -1, 0);
        });
    };
    StartBatch({daily, Order(SIBLoad::kOneMinute)});
    ASSERT_TRUE(RunUntilDone());
    EXPECT_TRUE(m_sink.HasLineContaining("Bar dropped: date \"2026\" is not a day"));
    EXPECT_TRUE(m_sink.HasLineContaining("Bar dropped: time \"12:00\" is not a number"));
    EXPECT_EQ(CountLines(ExportFile("", " DAY.txt")), 2);
    EXPECT_EQ(CountLines(ExportFile("", " 1 MIN.txt")), 2);
}

TEST_F(DownloadEngineTest, ExitWaitsWhileAChunkIsMergedOrExportedAndCallbacksInsideWaitTheirTurn)
{
    m_settings.m_fnkBarFrame = 1;
    SIBLoad order = Order(SIBLoad::kOneMinute);
    order.m_daysBack = 2;
    int pumps = 0;
    bool exitRefused = true;
    int calls = 0;
    m_tws.m_onHistory = [&](const HistoryCall& call) {
        // The second chunk is long enough for its merge to pump messages.
        m_tws.AnswerWithBars(call, ++calls == 2 ? 60 : 3600);
    };
    Build();
    m_sink.m_onPump = [&] {
        ++pumps;
        exitRefused = exitRefused && !m_engine->CanExit() && !m_engine->FinishExport();
        // A socket notification handled inside the pump: it must neither change the bars under
        // the merge nor be mistaken for data of the chunk that just ended.
        const std::int64_t t = COleDateTime(2026, 1, 12, 18, 0, 30).GetUnixSeconds();
        m_engine->historicalData(m_engine->GetCurrentKey(), std::to_string(t), 5, 5, 5, 5, 5, 1, 5, 0);
    };
    StartBatch({order});
    ASSERT_TRUE(RunUntilDone());
    EXPECT_GT(pumps, 10);
    EXPECT_TRUE(exitRefused);
    const std::string file = ExportFile("", " 1 MIN.txt");
    EXPECT_EQ(file.find("180030"), std::string::npos);
    // Rows ascend strictly in time: the merges kept the order and the seams hold no duplicate.
    std::istringstream rows(file);
    std::string row;
    std::getline(rows, row);
    std::string previous;
    int count = 0;
    while (std::getline(rows, row)) {
        const std::string stamp = row.substr(5, 15);
        EXPECT_LT(previous, stamp) << row;
        previous = stamp;
        ++count;
    }
    EXPECT_GT(count, 1440);
    EXPECT_TRUE(m_engine->CanExit());
}

TEST_F(DownloadEngineTest, OrdersAreCheckedAndSplitByType)
{
    Build();
    std::vector<std::uint8_t> shortBlock(100, 0);
    EXPECT_EQ(m_engine->ReceiveOrder(shortBlock.data(), shortBlock.size()), OrderAnswer::kRefusedUnreadable);
    EXPECT_TRUE(m_sink.HasLineContaining("Order dropped: the order has 100 bytes, not 1554"));
    // Orders that would write an empty file or infinite prices.
    SIBLoad noRows = Order(SIBLoad::kOneMinute);
    noRows.m_textLayout = 9;
    SIBLoad infinite = Order(SIBLoad::kOneMinute);
    infinite.m_multiplyPrices = 1;
    infinite.m_multiplier = 1e308;
    // A negative one writes each bar's high below its low.
    SIBLoad negative = Order(SIBLoad::kOneMinute);
    negative.m_dividePrices = 1;
    negative.m_divisor = -4.0;
    for (const SIBLoad& bad : {noRows, infinite, negative}) {
        const auto raw = bad.ToBytes();
        EXPECT_EQ(m_engine->ReceiveOrder(raw.data(), raw.size()), OrderAnswer::kRefusedUnreadable);
    }
    EXPECT_TRUE(m_sink.HasLineContaining("Order dropped: unknown text layout 9"));
    EXPECT_TRUE(m_sink.HasLineContaining("Order dropped: a price factor is out of range"));
    EXPECT_TRUE(m_sink.HasLineContaining("Order dropped: a price factor is 0 or below"));
    EXPECT_EQ(m_engine->GetIncomingCount(), 0u);

    SIBLoad direct = Order(SIBLoad::kTicks | SIBLoad::kOneMinute);
    direct.m_exportMode = SIBLoad::kDirectOutput;
    SIBLoad text = Order(SIBLoad::kTicks | SIBLoad::kOneMinute, "NQ");
    Send(direct);
    Send(text);
    m_tws.m_failConnects = 1;
    m_engine->Start();
    RunUntil([this] { return m_engine->GetIncomingCount() == 0; }, 10000);
    EXPECT_EQ(m_tws.m_connectIds, (std::vector<int>{12, 13}));
    EXPECT_TRUE(m_sink.HasLineContaining("To prevent corruption of collected minute data, tick request ES is skipped!"));
    EXPECT_TRUE(m_sink.HasLineContaining("Please run request as separated download"));
    std::vector<std::pair<std::string, std::uint32_t>> rows;
    for (const auto& [key, entry] : m_engine->GetEntries()) {
        rows.emplace_back(entry.order->m_symbolName, entry.order->m_dataTypes);
    }
    EXPECT_EQ(rows, (std::vector<std::pair<std::string, std::uint32_t>>{
                        {"ES", SIBLoad::kOneMinute}, {"NQ", SIBLoad::kTicks}, {"NQ", SIBLoad::kOneMinute}}));
}

// The loader holds one request per data type of each order, waiting or split, and no more than
// the server counts alike: the order that would pass the cap is refused and the sender told.
TEST_F(DownloadEngineTest, OrdersPastTheCapAreRefusedAndCountedPerDataTypeWhetherWaitingOrSplit)
{
    Build();
    const std::size_t fourTypeOrders = COrderCap::kMaxRequests / 4;
    for (std::size_t i = 0; i < fourTypeOrders; ++i) {
        const auto raw = Order(SIBLoad::kAllTypes, ("S" + std::to_string(i)).c_str()).ToBytes();
        ASSERT_EQ(m_engine->ReceiveOrder(raw.data(), raw.size()), OrderAnswer::kTaken) << i;
    }
    const auto late = Order(SIBLoad::kDaily, "LATE0").ToBytes();
    EXPECT_EQ(m_engine->ReceiveOrder(late.data(), late.size()), OrderAnswer::kRefusedFull);
    EXPECT_TRUE(m_sink.HasLineContaining("Too many orders waiting: order for LATE0 dropped"));

    // Split into one request per type, the batch still fills the loader.
    m_engine->Start();
    ASSERT_TRUE(RunUntil([this] { return m_engine->GetIncomingCount() == 0; }, 60000));
    EXPECT_EQ(m_engine->GetEntries().size(), COrderCap::kMaxRequests);
    const auto later = Order(SIBLoad::kDaily, "LATE1").ToBytes();
    EXPECT_EQ(m_engine->ReceiveOrder(later.data(), later.size()), OrderAnswer::kRefusedFull);
    EXPECT_TRUE(m_sink.HasLineContaining("Too many orders waiting: order for LATE1 dropped"));
}

// A text file is named after its symbol: a name that leaves no room for the rest of the file's
// name would lose every bar at the export. Direct output names no file.
TEST_F(DownloadEngineTest, ASymbolTooLongForItsTextFilesNameIsRefusedAtIntake)
{
    Build();
    const std::size_t longest = CTextExporter::MaxSymbolLength(m_settings, SIBLoad::kAllTypes);
    ASSERT_GT(longest, 100u);
    const std::string atLimit(longest, 'A');
    const std::string past(longest + 1, 'B');
    const struct {
        const char* name;
        std::string symbol;
        std::uint32_t mode;
        std::uint32_t answer;
    } cases[] = {
        {"at the limit", atLimit, SIBLoad::kTextFile, OrderAnswer::kTaken},
        {"one past it", past, SIBLoad::kTextFile, OrderAnswer::kRefusedLongName},
        {"254 characters, both outputs", std::string(254, 'C'), SIBLoad::kTextAndDirect, OrderAnswer::kRefusedLongName},
        {"254 characters, direct output", std::string(254, 'D'), SIBLoad::kDirectOutput, OrderAnswer::kTaken},
    };
    for (const auto& c : cases) {
        SIBLoad order = Order(SIBLoad::kAllTypes, c.symbol.c_str());
        order.m_exportMode = c.mode;
        const auto raw = order.ToBytes();
        EXPECT_EQ(m_engine->ReceiveOrder(raw.data(), raw.size()), c.answer) << c.name;
    }
    EXPECT_EQ(m_engine->GetIncomingCount(), 2u);
    EXPECT_TRUE(m_sink.HasLineContaining("Order dropped: the symbol name \"BBBBBBBBBB"));
    EXPECT_TRUE(m_sink.HasLineContaining("\" has " + std::to_string(longest + 1) +
                                         " characters; a text file's name leaves it " + std::to_string(longest)));
}

}  // namespace
