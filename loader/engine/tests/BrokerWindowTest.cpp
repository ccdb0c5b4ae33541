// The download against a broker whose answers do not line up with the windows asked for: past
// the asked end (a broker that reads our "GMT" end as universal time in British summer time, or
// a few minutes late), before it, and with answers that overlap. Every bar the broker can give
// is exported once and in time order, to the text file and to the trading platform.
#include "loader/engine/DownloadEngine.h"

#include "framework/afx/MessageBox.h"
#include "loader/engine/BarConverter.h"
#include "loader/engine/LoaderTimers.h"
#include "loader/engine/tests/FakeLoaderTimers.h"
#include "loader/engine/tests/TextOrder.h"
#include "loader/engine/LoaderTwsClient.h"
#include "loader/export/DirectExporter.h"
#include "loader/export/DirectOutputClient.h"
#include "loader/export/DirectOutputInstaller.h"
#include "loader/export/PlatformRegistry.h"
#include "loader/export/RequestExport.h"
#include "loader/export/TextExporter.h"
#include "loader/export/TradingPlatformCheck.h"
#include "loader/records/LoaderLog.h"
#include "loader/records/LoaderSettings.h"
#include "loader/records/LoaderTime.h"
#include "loader/records/testing/ExportRows.h"
#include "loader/records/testing/LoaderFakes.h"
#include "loader/records/testing/MemoryExportFileSystem.h"
#include "server/feed/timezones/TimeZoneList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <utility>

namespace {

constexpr std::uint64_t kStepMs = 100;

// A broker with a fixed set of bars. It reads the end it is sent as universal time whatever
// the label, moves its answer window by `shift` seconds and stretches its newest edge by
// `overlap` seconds; a window without bars is answered with the "no data" error, as TWS does.
class CWindowBroker : public ILoaderTwsClient {
public:
    bool eConnect(const char*, unsigned, int) override { return m_connected = true; }
    void eDisconnect() override { m_connected = false; }
    int serverVersion() const override { return m_connected ? 151 : 0; }
    std::string TwsConnectionTime() const override { return "20260610 12:00:00 GMT"; }
    void setServerLogLevel(int) override {}
    void reqContractDetails(int reqId, const Contract& contract) override
    {
        m_pending.push_back([this, reqId, contract] {
            ContractDetails details;
            details.contract = contract;
            m_wrapper->contractDetails(reqId, details);
        });
    }
    void reqHistoricalData(int id, const Contract&, const std::string& endText, const std::string& duration,
                           const std::string&, const std::string&, int, int formatDate) override
    {
        ++m_requests;
        int y, mo, d, h, mi, s;
        std::sscanf(endText.c_str(), "%4d%2d%2d %d:%d:%d", &y, &mo, &d, &h, &mi, &s);
        const std::int64_t end = COleDateTime(y, mo, d, h, mi, s).GetUnixSeconds() + m_shift;
        const bool seconds = duration.find(" S") != std::string::npos;
        const std::int64_t start = end - std::stoll(duration) * (seconds ? 1 : 86400);
        std::vector<std::int64_t> window;
        // A stray bar the broker adds to this answer, wherever it lies (TWS sends bars in order).
        const auto stray = m_strays.find(m_requests);
        if (stray != m_strays.end()) {
            window.push_back(stray->second);
        }
        for (std::int64_t t : m_bars) {
            // Like TWS, only bars wholly inside the window.
            if (t >= start && t + m_barSeconds <= end + m_overlap && (m_barSeconds != 0 || t > start)) {
                window.push_back(t);
            }
        }
        if (m_requests == m_hold) {
            return;
        }
        if (m_failing.count(m_requests) != 0) {
            m_pending.push_back([this, id] { m_wrapper->error(id, 162, "HMDS server disconnect occurred"); });
            return;
        }
        m_pending.push_back([this, id, window, formatDate] {
            if (window.empty()) {
                m_wrapper->error(id, 162, "Historical Market Data Service error message:HMDS query returned no data");
                return;
            }
            for (std::int64_t t : window) {
                const std::string date =
                    formatDate == 1 ? CLoaderTime::FromBarTime(t).Format("%Y%m%d") : std::to_string(t);
                m_wrapper->historicalData(id, date, 10, 11, 9, 10.5, m_volume, 1, 10, 0);
            }
            m_wrapper->historicalData(id, "finished", -1, -1, -1, -1, -1, -1, -1, 0);
        });
    }
    void cancelHistoricalData(int) override {}

    void Deliver()
    {
        std::deque<std::function<void()>> answers;
        answers.swap(m_pending);
        for (auto& answer : answers) {
            answer();
        }
    }

    EWrapper* m_wrapper = nullptr;
    bool m_connected = false;
    std::vector<std::int64_t> m_bars;  // bar times held, ascending (daily bars: noon of their day)
    std::int64_t m_shift = 0;
    std::int64_t m_overlap = 0;
    int m_volume = 1;
    std::int64_t m_barSeconds = 0;  // intraday bars: their length; daily bars (at noon): 0
    int m_requests = 0;
    int m_hold = 0;  // the history request of this number (from 1) gets no answer: the test gives it
    std::map<int, std::int64_t> m_strays;  // request number (from 1) -> a bar added to its answer
    std::set<int> m_failing;  // request numbers (from 1) answered with an error the loader retries
    std::deque<std::function<void()>> m_pending;
};

// The trading platform installed as the loader supports it.
class CReadyPlatform : public IPlatformRegistry {
public:
    bool KeyExists(const std::string& key) override
    {
        return key == "Software\\Omega Research\\Common\\TradeStation\\" || key == "Software\\Omega Research\\Server\\Main\\";
    }
    bool ReadString(const std::string& key, const std::string& name, std::string& value) override
    {
        const std::map<std::string, std::string> values = {
            {"Build", "5.0.822.0"}, {"ORMD", "Sub"}, {"Path", kSubServer}, {"ServerList", "ORMD SUBSERVER"}};
        (void)key;
        const auto found = values.find(name);
        if (found == values.end()) {
            return false;
        }
        value = found->second;
        return true;
    }
    bool FileExists(const std::string& path) override { return path == kSubServer; }
    static constexpr const char* kSubServer = "C:\\Platform\\tss_smart32.dll";
};

// The platform's object: keeps the packets it is sent.
class CPacketSink : public IDirectOutputClient {
public:
    std::int32_t Create() override { return (m_created = true) ? 0 : 0; }
    bool IsCreated() const override { return m_created; }
    void Release() override { m_created = false; }
    std::int32_t IsBlockSymbol(const std::string&, bool& blocked) override { return (blocked = false) ? 0 : 0; }
    std::int32_t OpenSymbol(const std::string&, std::int32_t& id, bool& opened) override
    {
        id = 7;
        opened = true;
        return 0;
    }
    std::int32_t SendData(const std::vector<std::uint8_t>& packet, bool& accepted) override
    {
        m_packets.push_back(packet);
        accepted = true;
        return 0;
    }
    std::int32_t CloseSymbol(std::int32_t, bool& closed) override { return (closed = true) ? 0 : 0; }
    void Sleep(unsigned) override {}

    bool m_created = false;
    std::vector<std::vector<std::uint8_t>> m_packets;
};

class CNoInstaller : public IDirectOutputInstaller {
public:
    bool Install() override { return false; }
};

std::vector<std::int64_t> EveryStep(const COleDateTime& first, const COleDateTime& last, std::int64_t step)
{
    std::vector<std::int64_t> times;
    for (std::int64_t t = first.GetUnixSeconds(); t <= last.GetUnixSeconds(); t += step) {
        times.push_back(t);
    }
    return times;
}

// One-minute bars 13:30-19:59 UTC on the weekdays of 8-12 June 2026.
std::vector<std::int64_t> SessionMinutes()
{
    std::vector<std::int64_t> times;
    for (int day = 8; day <= 12; ++day) {
        const auto session = EveryStep(COleDateTime(2026, 6, day, 13, 30, 0), COleDateTime(2026, 6, day, 19, 59, 0), 60);
        times.insert(times.end(), session.begin(), session.end());
    }
    return times;
}

// Daily bars (at noon) on the weekdays of 2 March to 12 June 2026.
std::vector<std::int64_t> WeekdayNoons()
{
    std::vector<std::int64_t> times;
    for (std::int64_t t : EveryStep(COleDateTime(2026, 3, 2, 12, 0, 0), COleDateTime(2026, 6, 12, 12, 0, 0), 86400)) {
        if (!CLoaderTime::IsWeekend(CLoaderTime::FromBarTime(t))) {
            times.push_back(t);
        }
    }
    return times;
}

// Bars every `step` seconds over each span [from, to).
std::vector<std::int64_t> Spans(std::int64_t step, const std::vector<std::pair<COleDateTime, COleDateTime>>& spans)
{
    std::vector<std::int64_t> times;
    for (const auto& [from, to] : spans) {
        for (std::int64_t t = from.GetUnixSeconds(); t < to.GetUnixSeconds(); t += step) {
            times.push_back(t);
        }
    }
    return times;
}

std::string Stamp(std::int64_t t) { return CLoaderTime::FromBarTime(t).Format("%Y%m%d%H%M%S"); }

// The close of the row with this stamp in a header-layout export; empty when there is none.
std::string RowClose(const std::string& file, const std::string& stamp)
{
    std::istringstream rows(file);
    for (std::string row; std::getline(rows, row);) {
        std::vector<std::string> fields;
        std::istringstream cells(row);
        for (std::string cell; std::getline(cells, cell, ',');) {
            fields.push_back(cell);
        }
        if (fields.size() > 7 && fields[2] + fields[3] == stamp) {
            return fields[7];
        }
    }
    return "";
}

struct Peer {
    const char* name;
    std::uint32_t correctZone;  // fnkCorrectRequestZone
    std::int64_t shift;         // seconds the broker's window lies after the end it reads
    std::int64_t overlap;       // seconds its newest edge reaches further
};

class BrokerWindowTest : public ::testing::Test {
protected:
    BrokerWindowTest() : m_clock(COleDateTime(2026, 6, 15, 9, 0, 0), 0), m_timers(m_clock), m_zones(m_zoneSource)
    {
        m_settings.m_exportTextPath = "X:\\";
        m_settings.m_dateTimeFormat = "%Y-%m-%d %H:%M:%S";
        m_settings.m_dateOnlyFormat = "%Y-%m-%d";
        m_settings.m_fnkTimerCkeckFrame = 5000;
        m_settings.m_fnkBarFrame = 1;
        m_settings.m_fnkTickVol = 1;  // a bar of volume 1 makes one tick: its close
        m_previousBoxes = afx::SetMessageBoxHandler([this](const std::string& text, unsigned) {
            m_boxes.push_back(text);
            return afx::kIdCancel;
        });
        Build();
    }
    ~BrokerWindowTest() override { afx::SetMessageBoxHandler(m_previousBoxes); }

    void Build()
    {
        m_engine.reset();
        m_files.m_files.clear();
        m_sink = CFakeLoaderSink();
        m_broker.m_pending.clear();
        m_broker.m_requests = 0;
        m_log = std::make_unique<CLoaderLog>(m_sink, m_clock, m_settings.m_dateTimeFormat, false);
        m_text = std::make_unique<CTextExporter>(m_settings, m_zones, m_clock, m_files, *m_log);
        m_platform = std::make_unique<CTradingPlatformCheck>(m_registry);
        m_direct = std::make_unique<CDirectExporter>(m_zones, m_platformObject, *m_platform, m_installer, *m_log);
        m_export = std::make_unique<CRequestExport>(*m_text, m_direct.get(), *m_log);
        m_engine = std::make_unique<CDownloadEngine>(m_settings, m_broker, m_timers, m_clock, m_sink, m_zones, *m_export);
        m_broker.m_wrapper = m_engine.get();
    }

    SIBLoad Order(std::uint32_t type, const COleDateTime& first, const COleDateTime& last)
    {
        SIBLoad order = TextOrder(m_clock.LocalNow(), type);
        order.m_rangeType = 1;
        order.m_firstDate = first;
        order.m_lastDate = last;
        return order;
    }

    void Run(const SIBLoad& order)
    {
        m_engine->Attach();
        const auto raw = order.ToBytes();
        ASSERT_TRUE(m_engine->ReceiveOrder(raw.data(), raw.size()));
        m_engine->Start();
        m_engine->Detach();
        ASSERT_TRUE(RunUntil([this] { return m_sink.m_trayTip == "Fennick - Done"; }));
    }

    // Starts the download of `order` and keeps the broker from answering its history request
    // number `held` (from 1), which the test answers by hand under the id returned.
    int StartAndHoldRequest(const SIBLoad& order, int held = 1)
    {
        m_engine->Attach();
        const auto raw = order.ToBytes();
        EXPECT_TRUE(m_engine->ReceiveOrder(raw.data(), raw.size()));
        m_engine->Start();
        m_engine->Detach();
        m_broker.m_hold = held;
        EXPECT_TRUE(RunUntil([&] { return m_broker.m_requests >= held; }, 600000));
        return m_engine->GetCurrentKey();
    }

    bool RunUntil(const std::function<bool()>& done, std::uint64_t maxMs = 6 * 3600000ull)
    {
        for (std::uint64_t t = 0; t < maxMs && !done(); t += kStepMs) {
            m_clock.Advance(kStepMs);
            for (unsigned id : m_timers.Due()) {
                m_engine->OnTimer(id);
            }
            m_broker.Deliver();
        }
        return done();
    }

    std::string ExportFile() const { return m_files.m_files.empty() ? "<none>" : m_files.m_files.begin()->second; }

    // The stamps the file must list: the broker's bars in [first, last] that its windows reach.
    std::vector<std::string> Expected(const COleDateTime& first, const COleDateTime& last, std::int64_t reach) const
    {
        std::vector<std::string> stamps;
        for (std::int64_t t : m_broker.m_bars) {
            if (t >= first.GetUnixSeconds() && t <= std::min(last.GetUnixSeconds(), reach)) {
                stamps.push_back(Stamp(t));
            }
        }
        return stamps;
    }

    // Downloads `type` over [first, last] from a broker holding `bars`, as each peer answers,
    // and checks that the file lists every bar the peer's windows reach, once and in order (a
    // broker answering before the end never gives the last of the span asked for).
    void ExpectEveryBarOnce(std::uint32_t type, const COleDateTime& first, const COleDateTime& last,
                            const std::vector<Peer>& peers, const std::vector<std::int64_t>& bars)
    {
        for (const Peer& peer : peers) {
            SCOPED_TRACE(peer.name);
            m_settings.m_fnkCorrectRequestZone = peer.correctZone;
            m_broker.m_bars = bars;
            m_broker.m_barSeconds = type == SIBLoad::kTicks ? 30 : type == SIBLoad::kOneMinute ? 60 : 0;
            m_broker.m_shift = peer.shift;
            m_broker.m_overlap = peer.overlap;
            Build();
            Run(Order(type, first, last));
            // The first window reaches a bar past the last date, so that the bar starting there
            // comes too; a broker answering before the end falls short by as much.
            const std::int64_t reach = last.GetUnixSeconds() + std::min<std::int64_t>(peer.shift, 0);
            const auto expected = Expected(first, last, reach);
            const auto stamps = RowStamps(ExportFile());
            EXPECT_EQ(stamps.size(), expected.size());
            EXPECT_EQ(stamps, expected);
        }
    }

    // Downloads ticks (30-second bars) or one-minute bars over [first, last] from an exact broker
    // holding `bars`; the file lists every one of them in the range, once and in order.
    void ExpectBarsOnce(std::int64_t step, const COleDateTime& first, const COleDateTime& last,
                        const std::vector<std::int64_t>& bars)
    {
        m_broker.m_bars = bars;
        m_broker.m_barSeconds = step;
        Build();
        Run(Order(step == 30 ? SIBLoad::kTicks : SIBLoad::kOneMinute, first, last));
        const auto expected = Expected(first, last, last.GetUnixSeconds());
        const auto stamps = RowStamps(ExportFile());
        EXPECT_EQ(stamps.size(), expected.size());
        EXPECT_EQ(stamps, expected);
    }

    // The times of the records of the platform's packet, in packet order.
    std::vector<std::string> PacketStamps(std::size_t recordSize, std::int64_t minus) const
    {
        std::vector<std::string> stamps;
        if (m_platformObject.m_packets.size() != 1) {
            return {"<" + std::to_string(m_platformObject.m_packets.size()) + " packets>"};
        }
        const std::vector<std::uint8_t>& packet = m_platformObject.m_packets.front();
        for (std::size_t at = 16; at + recordSize <= packet.size(); at += recordSize) {
            std::int32_t time = 0;
            std::memcpy(&time, packet.data() + at, 4);
            stamps.push_back(Stamp(time - minus));
        }
        return stamps;
    }

    CLoaderSettings m_settings;
    CFakeLoaderClock m_clock;
    CFakeLoaderTimers m_timers;
    CWindowBroker m_broker;
    CFakeLoaderSink m_sink;
    CFakeZoneSource m_zoneSource;
    CTimeZoneList m_zones;
    CMemoryExportFileSystem m_files;
    CReadyPlatform m_registry;
    CPacketSink m_platformObject;
    CNoInstaller m_installer;
    std::unique_ptr<CLoaderLog> m_log;
    std::unique_ptr<CTextExporter> m_text;
    std::unique_ptr<CTradingPlatformCheck> m_platform;
    std::unique_ptr<CDirectExporter> m_direct;
    std::unique_ptr<CRequestExport> m_export;
    std::unique_ptr<CDownloadEngine> m_engine;
    std::vector<std::string> m_boxes;
    afx::MessageBoxCaptionHandler m_previousBoxes;
};

constexpr std::int64_t kHour = 3600;
constexpr std::int64_t kDay = 86400;

// In June British time is an hour ahead: a broker reading the end sent as British time
// ("fnkCorrectRequestZone" 1) as universal time answers an hour past the end asked for.
const Peer kIntradayPeers[] = {
    {"exact", 0, 0, 0},
    {"reads GMT as universal time (an hour past)", 1, 0, 0},
    {"30 minutes past the end", 0, kHour / 2, 0},
    {"an hour before the end", 0, -kHour, 0},
    {"overlapping answers", 0, 0, 10 * 60},
};

TEST_F(BrokerWindowTest, OneMinuteBarsAreExportedOnceInOrderWhateverWindowTheBrokerAnswers)
{
    ExpectEveryBarOnce(SIBLoad::kOneMinute, COleDateTime(2026, 6, 8, 0, 0, 0), COleDateTime(2026, 6, 12, 21, 0, 0),
                       {std::begin(kIntradayPeers), std::end(kIntradayPeers)}, SessionMinutes());
}

TEST_F(BrokerWindowTest, TicksOfEverySpanAreExportedOnceInOrderWhateverWindowTheBrokerAnswers)
{
    // Four hours of 30-second bars, one tick each. An hour-late broker once lost the first
    // 100 ticks (12:00:00-12:49:30): the download ended when the ends asked for passed the
    // start, an hour before the broker's answers did.
    ExpectEveryBarOnce(SIBLoad::kTicks, COleDateTime(2026, 6, 10, 12, 0, 0), COleDateTime(2026, 6, 10, 16, 0, 0),
                       {kIntradayPeers[0], kIntradayPeers[1], kIntradayPeers[2], kIntradayPeers[3],
                        {"overlapping answers", 0, 0, 300}},
                       EveryStep(COleDateTime(2026, 6, 10, 11, 0, 0), COleDateTime(2026, 6, 10, 16, 59, 30), 30));
}

TEST_F(BrokerWindowTest, DailyBarsAreExportedOnceInOrderWhateverWindowTheBrokerAnswers)
{
    m_settings.m_fnkDayFrame = 30;
    ExpectEveryBarOnce(SIBLoad::kDaily, COleDateTime(2026, 3, 1, 0, 0, 0), COleDateTime(2026, 6, 12, 21, 0, 0),
                       {{"exact", 0, 0, 0},
                        {"a day past the end", 0, kDay, 0},
                        {"a day before the end", 0, -kDay, 0},
                        {"overlapping answers", 0, 0, 10 * kDay}},
                       WeekdayNoons());
}

// The platform gets every bar once and in order: the sequence check before the packet finds
// nothing to remove at the seams of the broker's answers.
TEST_F(BrokerWindowTest, DirectOutputSendsEveryBarOnceInOrderWhenTheBrokerAnswersPastTheEnd)
{
    const struct {
        std::uint32_t type;
        COleDateTime first, last;
        std::vector<std::int64_t> bars;
        std::int64_t overlap;
        std::size_t recordSize;
        std::int64_t sentLater;  // one-minute bars are sent with the time of their end
    } cases[] = {
        {SIBLoad::kOneMinute, COleDateTime(2026, 6, 8, 0, 0, 0), COleDateTime(2026, 6, 12, 21, 0, 0), SessionMinutes(),
         600, 56, 60},
        {SIBLoad::kTicks, COleDateTime(2026, 6, 10, 12, 0, 0), COleDateTime(2026, 6, 10, 16, 0, 0),
         EveryStep(COleDateTime(2026, 6, 10, 11, 0, 0), COleDateTime(2026, 6, 10, 16, 59, 30), 30), 300, 16, 0},
        {SIBLoad::kDaily, COleDateTime(2026, 3, 1, 0, 0, 0), COleDateTime(2026, 6, 12, 21, 0, 0), WeekdayNoons(),
         10 * kDay, 60, 0},
    };
    m_settings.m_fnkCorrectRequestZone = 1;  // an hour past the end for the intraday bars
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        m_broker.m_bars = c.bars;
        m_broker.m_shift = 0;
        m_broker.m_overlap = c.overlap;
        m_platformObject.m_packets.clear();
        Build();
        SIBLoad order = Order(c.type, c.first, c.last);
        order.m_exportMode = SIBLoad::kDirectOutput;
        Run(order);
        EXPECT_TRUE(m_boxes.empty()) << m_boxes.front();
        const auto expected = Expected(c.first, c.last, c.last.GetUnixSeconds());
        const auto stamps = PacketStamps(c.recordSize, c.sentLater);
        EXPECT_EQ(stamps.size(), expected.size());
        EXPECT_EQ(stamps, expected);
    }
}

// A price the file cannot hold is dropped with a line that names the symbol and the bar's time;
// the other bars are written.
TEST_F(BrokerWindowTest, PricesThatAreNotFiniteOrTooLargeAreDroppedWithAStatusLine)
{
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* name;
        double price;
        double multiplier;  // 0: no factor
        double divisor;     // 0: no factor
    } cases[] = {
        {"inf", inf, 0, 0},
        {"-inf", -inf, 0, 0},
        {"not a number", std::numeric_limits<double>::quiet_NaN(), 0, 0},
        {"1e308", 1e308, 0, 0},
        {"-1e16", -1e16, 0, 0},
        {"exactly the bound", CBarConverter::kMaxPrice, 0, 0},
        {"made too large by the order's factor", 1e10, 1e6, 0},
        // The broker's number is already a fault, whatever the order's factor makes of it.
        {"too large before the order's factor brings it under", 1e16, 0, 100},
    };
    const COleDateTime first(2026, 6, 10, 12, 0, 0);
    const COleDateTime last(2026, 6, 10, 12, 10, 0);
    const std::int64_t bad = COleDateTime(2026, 6, 10, 12, 5, 0).GetUnixSeconds();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_settings.m_fnkCorrectRequestZone = 0;
        Build();
        SIBLoad order = Order(SIBLoad::kOneMinute, first, last);
        order.m_multiplyPrices = c.multiplier != 0 ? 1 : 0;
        order.m_multiplier = c.multiplier != 0 ? c.multiplier : 1.0;
        order.m_dividePrices = c.divisor != 0 ? 1 : 0;
        order.m_divisor = c.divisor != 0 ? c.divisor : 1.0;
        // The first chunk is answered by hand: bars 12:00-12:10, one of them with the bad price.
        const int id = StartAndHoldRequest(order);
        for (std::int64_t t = first.GetUnixSeconds(); t <= last.GetUnixSeconds(); t += 60) {
            const double p = t == bad ? c.price : 10.0;
            m_engine->historicalData(id, std::to_string(t), p, t == bad ? std::max(p, 10.0) : 11.0, 9, p, 5, 1, 10, 0);
        }
        m_engine->historicalData(id, "finished", -1, -1, -1, -1, -1, -1, -1, 0);
        ASSERT_TRUE(RunUntil([this] { return m_sink.m_trayTip == "Fennick - Done"; }));
        EXPECT_TRUE(m_sink.HasLineContaining("Bar dropped: a price of ES at 2026-06-10 12:05:00"));
        const auto stamps = RowStamps(ExportFile());
        EXPECT_EQ(stamps.size(), 10u);
        EXPECT_EQ(std::count(stamps.begin(), stamps.end(), Stamp(bad)), 0);
        const std::string file = ExportFile();
        EXPECT_EQ(file.find("inf"), std::string::npos);
        EXPECT_EQ(file.find("nan"), std::string::npos);
    }
}

// A broker that sends its answer in two parts, each with its end, for the same request id:
// the second part's bars are taken (once), and the status list says so.
TEST_F(BrokerWindowTest, ASecondAnswerForTheSameRequestIdIsTakenOnce)
{
    m_settings.m_fnkCorrectRequestZone = 0;
    m_settings.m_fnkTimerCkeckFrame = 20000;  // the second part comes well before the next chunk
    const COleDateTime first(2026, 6, 10, 12, 0, 0);
    const COleDateTime last(2026, 6, 10, 12, 30, 0);
    Build();
    const int id = StartAndHoldRequest(Order(SIBLoad::kOneMinute, first, last));
    const std::int64_t t0 = first.GetUnixSeconds();
    const std::int64_t changed = t0 + 16 * 60;  // the second part gives this bar another close
    auto answer = [&](std::int64_t from, std::int64_t to, double close) {
        for (std::int64_t t = from; t <= to; t += 60) {
            m_engine->historicalData(id, std::to_string(t), 10, 11, 9, t == changed ? close : 10.5, 5, 1, 10, 0);
        }
        m_engine->historicalData(id, "finished", -1, -1, -1, -1, -1, -1, -1, 0);
    };
    answer(t0 + 15 * 60, t0 + 29 * 60, 10.5);  // the newer 15 bars
    answer(t0, t0 + 16 * 60, 9.25);             // the older 15, and two of the first part again
    ASSERT_TRUE(RunUntil([this] { return m_sink.m_trayTip == "Fennick - Done"; }));
    std::vector<std::string> expected;
    for (int i = 0; i < 30; ++i) {
        expected.push_back(Stamp(t0 + i * 60));
    }
    EXPECT_EQ(RowStamps(ExportFile()), expected);
    // One of the two repeats contradicts the bar held: the line says so, and which one is kept.
    EXPECT_TRUE(m_sink.HasLineContaining("Another answer to request " + std::to_string(id) +
                                         " (ES; 1 Minute): 15 bars taken, 2 held already, 1 of them with other"
                                         " values: the file keeps the first answer's"));
    EXPECT_EQ(RowClose(ExportFile(), Stamp(changed)), "10.50000");
}

// A further answer whose end marker never comes is not known to be whole: its bars are dropped
// when the next chunk goes out, with a line that says so.
TEST_F(BrokerWindowTest, AFurtherAnswerThatNeverEndsIsDroppedWithAStatusLine)
{
    m_settings.m_fnkCorrectRequestZone = 0;
    m_broker.m_bars = SessionMinutes();
    const COleDateTime first(2026, 6, 11, 0, 0, 0);
    const COleDateTime last(2026, 6, 12, 21, 0, 0);
    Build();
    const int id = StartAndHoldRequest(Order(SIBLoad::kOneMinute, first, last));
    const std::int64_t odd = COleDateTime(2026, 6, 12, 15, 0, 30).GetUnixSeconds();  // no bar of the broker's
    for (std::int64_t t : SessionMinutes()) {
        if (t > COleDateTime(2026, 6, 11, 21, 0, 0).GetUnixSeconds()) {
            m_engine->historicalData(id, std::to_string(t), 10, 11, 9, 10.5, 5, 1, 10, 0);
        }
    }
    m_engine->historicalData(id, "finished", -1, -1, -1, -1, -1, -1, -1, 0);
    for (int i = 0; i < 5; ++i) {
        m_engine->historicalData(id, std::to_string(odd + i * 60), 10, 11, 9, 10.5, 5, 1, 10, 0);
    }
    ASSERT_TRUE(RunUntil([this] { return m_sink.m_trayTip == "Fennick - Done"; }));
    const auto stamps = RowStamps(ExportFile());
    EXPECT_EQ(stamps, Expected(first, last, last.GetUnixSeconds()));
    EXPECT_TRUE(m_sink.HasLineContaining("Another answer to request " + std::to_string(id) +
                                         " (ES; 1 Minute) did not end: 5 bars dropped"));
}

// A request that an error ends in the middle of an answer keeps the bars that came, in their
// place in time.
TEST_F(BrokerWindowTest, BarsOfAnAnswerCutShortByAnErrorAreExportedInOrder)
{
    m_settings.m_fnkCorrectRequestZone = 0;
    m_broker.m_bars = SessionMinutes();
    const COleDateTime first(2026, 6, 10, 0, 0, 0);
    const COleDateTime last(2026, 6, 12, 21, 0, 0);
    Build();
    const int id = StartAndHoldRequest(Order(SIBLoad::kOneMinute, first, last), 2);
    const std::int64_t cut = COleDateTime(2026, 6, 11, 19, 0, 0).GetUnixSeconds();
    for (std::int64_t t = cut; t < cut + 10 * 60; t += 60) {
        m_engine->historicalData(id, std::to_string(t), 10, 11, 9, 10.5, 5, 1, 10, 0);
    }
    m_engine->error(id, 321, "Error validating request");
    ASSERT_TRUE(RunUntil([this] { return m_sink.m_trayTip == "Fennick - Done"; }));
    const auto stamps = RowStamps(ExportFile());
    auto expected = Expected(COleDateTime(2026, 6, 11, 21, 0, 0), last, last.GetUnixSeconds());
    for (std::int64_t t = cut + 9 * 60; t >= cut; t -= 60) {
        expected.insert(expected.begin(), Stamp(t));
    }
    EXPECT_EQ(stamps, expected);
    // The download gave up short of the start asked: the status list says where the file starts.
    EXPECT_TRUE(m_sink.HasLineContaining(
        "ES (1 Minute): the file starts at 2026-06-11 19:00:00 UTC, not at 2026-06-10 00:00:00 UTC as asked"));
}

// Futures such as ES trade from Sunday evening; other markets round the clock on weekdays only.
// Every bar of the order's range is downloaded whatever weekday it falls on, the bar across
// Friday midnight too, and an empty weekend costs a few requests, not one per chunk asked.
TEST_F(BrokerWindowTest, WeekendSessionsAndTheBarAcrossFridayMidnightAreDownloaded)
{
    const COleDateTime friday(2026, 6, 5, 0, 0, 0);
    const COleDateTime sunday(2026, 6, 7, 0, 0, 0);
    const COleDateTime monday(2026, 6, 8, 0, 0, 0);
    auto at = [](const COleDateTime& day, int hour, int minute = 0, int second = 0) {
        return day + COleDateTimeSpan(0, hour, minute, second);
    };
    // ES: Friday's session until 21:00, the next from Sunday 22:00 on.
    const std::vector<std::pair<COleDateTime, COleDateTime>> futures = {{at(friday, 13), at(friday, 21)},
                                                                        {at(sunday, 22), at(monday, 3)}};
    const std::vector<std::pair<COleDateTime, COleDateTime>> roundTheClock = {{at(friday, 18), at(friday, 24)},
                                                                              {monday, at(monday, 3)}};
    // Minutes at the start of a summer day, then nothing for hours: the window stretched over
    // the empty hours shows little of how far past the end an hour-late broker answers.
    const COleDateTime wednesday(2026, 6, 10, 0, 0, 0);
    const std::vector<std::pair<COleDateTime, COleDateTime>> earlyAndLate = {
        {at(wednesday, 7, 4), at(wednesday, 7, 18)}, {at(wednesday, 14, 50), at(wednesday, 15, 16)}};
    const struct {
        const char* name;
        const std::vector<std::pair<COleDateTime, COleDateTime>>& spans;
        COleDateTime first, last;
    } cases[] = {
        {"Sunday-evening session", futures, at(sunday, 22), at(monday, 1)},
        {"Sunday session alone", futures, at(sunday, 22), at(sunday, 23, 59, 59)},
        {"round-the-clock weekdays over a weekend", roundTheClock, at(friday, 22), at(monday, 2)},
        // The first tick window, [23:59:45, 00:16:25], holds no bar wholly: the next one must
        // still reach the end of the bar across its start.
        {"a window without data starting inside the last bar", roundTheClock, at(friday, 22), at(friday, 24, 15, 55)},
        {"hours without data after the first minutes of a day", earlyAndLate, at(wednesday, 7, 10),
         at(wednesday, 23)},
    };
    for (const std::int64_t step : {30, 60}) {
        for (const auto& c : cases) {
            for (const std::uint32_t correctZone : {0u, 1u}) {
                SCOPED_TRACE(std::string(c.name) + (step == 30 ? ", ticks" : ", 1 Minute") +
                             ", fnkCorrectRequestZone " + std::to_string(correctZone));
                m_settings.m_fnkCorrectRequestZone = correctZone;
                ExpectBarsOnce(step, c.first, c.last, Spans(step, c.spans));
                EXPECT_LE(m_broker.m_requests, 30);
                EXPECT_FALSE(m_sink.HasLineContaining("the file starts at"));
            }
        }
    }
}

// A bar the broker sends far outside the window asked neither ends the download nor counts as
// data held there; one inside the order's range is kept. The status list says the broker
// answered outside the window.
TEST_F(BrokerWindowTest, AStrayBarOutsideTheWindowNeverEndsTheDownload)
{
    const std::int64_t years = COleDateTime(2015, 1, 1, 12, 0, 0).GetUnixSeconds();
    const struct {
        const char* name;
        std::uint32_t type;
        COleDateTime first, last;
        std::vector<std::int64_t> bars;
        std::int64_t stray;
    } cases[] = {
        {"1 Minute, years before", SIBLoad::kOneMinute, COleDateTime(2026, 6, 8, 0, 0, 0),
         COleDateTime(2026, 6, 12, 21, 0, 0), SessionMinutes(), years},
        {"1 Minute, inside the order's range", SIBLoad::kOneMinute, COleDateTime(2026, 6, 8, 0, 0, 0),
         COleDateTime(2026, 6, 12, 21, 0, 0), SessionMinutes(), COleDateTime(2026, 6, 8, 14, 0, 0).GetUnixSeconds()},
        // A bar the broker holds nowhere else, at the very start of the range: kept, and still no
        // sign that the spans between are held.
        {"1 Minute, at the order's first date", SIBLoad::kOneMinute, COleDateTime(2026, 6, 8, 0, 0, 0),
         COleDateTime(2026, 6, 12, 21, 0, 0), SessionMinutes(), COleDateTime(2026, 6, 8, 0, 0, 0).GetUnixSeconds()},
        {"ticks, years before", SIBLoad::kTicks, COleDateTime(2026, 6, 10, 12, 0, 0),
         COleDateTime(2026, 6, 10, 16, 0, 0),
         EveryStep(COleDateTime(2026, 6, 10, 11, 0, 0), COleDateTime(2026, 6, 10, 16, 59, 30), 30), years},
        {"ticks, inside the order's range", SIBLoad::kTicks, COleDateTime(2026, 6, 10, 12, 0, 0),
         COleDateTime(2026, 6, 10, 16, 0, 0),
         EveryStep(COleDateTime(2026, 6, 10, 11, 0, 0), COleDateTime(2026, 6, 10, 16, 59, 30), 30),
         COleDateTime(2026, 6, 10, 12, 30, 0).GetUnixSeconds()},
    };
    m_settings.m_fnkCorrectRequestZone = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_broker.m_bars = c.bars;
        m_broker.m_barSeconds = c.type == SIBLoad::kTicks ? 30 : 60;
        m_broker.m_strays = {{2, c.stray}};
        Build();
        Run(Order(c.type, c.first, c.last));
        auto expected = Expected(c.first, c.last, c.last.GetUnixSeconds());
        const std::string stray = Stamp(c.stray);
        if (c.stray >= c.first.GetUnixSeconds() && !std::binary_search(expected.begin(), expected.end(), stray)) {
            expected.insert(std::lower_bound(expected.begin(), expected.end(), stray), stray);
        }
        const auto stamps = RowStamps(ExportFile());
        EXPECT_EQ(stamps.size(), expected.size());
        EXPECT_EQ(stamps, expected);
        EXPECT_TRUE(m_sink.HasLineContaining(") outside the window asked ("));
    }
}

// British summer time starts and ends on the last Sundays of March and October (the test's zone
// changes as those days begin): the ends sent in British time jump by an hour there. A broker
// that reads them as universal time must still be asked every span across the change.
TEST_F(BrokerWindowTest, EverySpanAcrossAChangeOfBritishSummerTimeIsAsked)
{
    const struct {
        const char* name;
        COleDateTime first, last;
    } changes[] = {
        {"spring", COleDateTime(2026, 3, 28, 22, 0, 0), COleDateTime(2026, 3, 29, 3, 0, 0)},
        {"autumn", COleDateTime(2025, 10, 25, 22, 0, 0), COleDateTime(2025, 10, 26, 3, 0, 0)},
    };
    m_settings.m_fnkCorrectRequestZone = 1;
    for (const auto& c : changes) {
        for (const std::int64_t step : {30, 60}) {
            // A chunk the broker fails is asked again as it was sent the first time.
            for (const std::set<int>& failing : {std::set<int>{}, std::set<int>{5, 9, 13, 17, 21}}) {
                SCOPED_TRACE(std::string(c.name) + (step == 30 ? ", ticks" : ", 1 Minute") +
                             (failing.empty() ? "" : ", some chunks retried"));
                m_broker.m_failing = failing;
                ExpectBarsOnce(step, c.first, c.last,
                               EveryStep(c.first - COleDateTimeSpan(1.0), c.last + COleDateTimeSpan(1.0), step));
            }
        }
    }
}

// An order for the last days (range type "days back") ends at the clock: a stray bar after it
// is not in the order's range and stays out of the file, with a line that says so.
TEST_F(BrokerWindowTest, AStrayBarAfterTheClockStaysOutOfADaysBackOrder)
{
    const COleDateTime now = m_clock.UtcNow();
    const COleDateTime from = now - COleDateTimeSpan(1.0);
    const struct {
        const char* name;
        int answer;  // the answer that carries the stray bar, from 1
        std::int64_t stray;
    } cases[] = {
        {"years ahead", 2, COleDateTime(2030, 1, 2, 12, 0, 0).GetUnixSeconds()},
        {"hours after the clock", 2, (now + COleDateTimeSpan(0, 2, 0, 0)).GetUnixSeconds()},
        // Inside the first window as far past its end as a broker may answer.
        {"hours after the clock, in the first answer", 1, (now + COleDateTimeSpan(0, 2, 0, 0)).GetUnixSeconds()},
    };
    m_settings.m_fnkCorrectRequestZone = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_broker.m_bars = EveryStep(from - COleDateTimeSpan(1.0), now, 60);
        m_broker.m_barSeconds = 60;
        m_broker.m_strays = {{c.answer, c.stray}};
        Build();
        SIBLoad order = Order(SIBLoad::kOneMinute, from, now);
        order.m_rangeType = 0;
        order.m_daysBack = 1;
        Run(order);
        const auto stamps = RowStamps(ExportFile());
        EXPECT_EQ(std::count(stamps.begin(), stamps.end(), Stamp(c.stray)), 0);
        EXPECT_TRUE(std::is_sorted(stamps.begin(), stamps.end()));
        EXPECT_GE(stamps.size(), 1400u);
        EXPECT_TRUE(m_sink.HasLineContaining("; 1 of them dropped as outside the order's range"));
    }
}

// Daily bars moved back a day ("fnkCorrectDayBarTime") are still the bars of the window asked:
// no chunk is reported as answered outside it, and every bar is written once.
TEST_F(BrokerWindowTest, DailyBarsMovedBackADayAreNotReportedOutsideTheWindow)
{
    m_settings.m_fnkDayFrame = 30;
    m_settings.m_fnkCorrectRequestZone = 0;
    const COleDateTime first(2026, 3, 1, 0, 0, 0);
    const COleDateTime last(2026, 6, 12, 21, 0, 0);
    m_broker.m_bars = WeekdayNoons();
    m_broker.m_barSeconds = 0;
    std::vector<std::vector<std::string>> files;
    for (const std::uint32_t correction : {0u, 2u}) {
        SCOPED_TRACE(correction);
        m_settings.m_fnkCorrectDayBarTime = correction;
        Build();
        Run(Order(SIBLoad::kDaily, first, last));
        EXPECT_FALSE(m_sink.HasLineContaining("outside the window asked"));
        files.push_back(RowStamps(ExportFile()));
    }
    // The same bars, each a day earlier (the range starts on a Sunday: none moves out of it).
    ASSERT_FALSE(files[0].empty());
    EXPECT_EQ(files[1].size(), files[0].size());
    EXPECT_LT(files[1].front(), files[0].front());
}

// A file that starts later than the order asked, because the broker had nothing older, says
// from when it starts, so that nobody takes it for the whole range.
TEST_F(BrokerWindowTest, AFileThatStartsLaterThanAskedSaysFromWhen)
{
    const struct {
        const char* name;
        std::uint32_t type;
        COleDateTime first, last;
        std::vector<std::int64_t> bars;
        const char* line;
    } cases[] = {
        {"1 Minute", SIBLoad::kOneMinute, COleDateTime(2026, 6, 1, 0, 0, 0), COleDateTime(2026, 6, 12, 21, 0, 0),
         SessionMinutes(), "ES (1 Minute): the file starts at 2026-06-08 13:30:00 UTC, not at 2026-06-01 00:00:00 UTC as asked"},
        {"ticks", SIBLoad::kTicks, COleDateTime(2026, 6, 9, 12, 0, 0), COleDateTime(2026, 6, 10, 16, 0, 0),
         EveryStep(COleDateTime(2026, 6, 10, 11, 0, 0), COleDateTime(2026, 6, 10, 16, 59, 30), 30),
         "ES (Tick): the file starts at 2026-06-10 11:00:00 UTC, not at 2026-06-09 12:00:00 UTC as asked"},
    };
    m_settings.m_fnkCorrectRequestZone = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_broker.m_bars = c.bars;
        m_broker.m_barSeconds = c.type == SIBLoad::kTicks ? 30 : 60;
        Build();
        Run(Order(c.type, c.first, c.last));
        EXPECT_EQ(RowStamps(ExportFile()), Expected(c.first, c.last, c.last.GetUnixSeconds()));
        EXPECT_TRUE(m_sink.HasLineContaining(c.line));
    }
}

// Bars for a request id the loader has moved on from are dropped, and the status list says so
// once for that id.
TEST_F(BrokerWindowTest, AnAnswerForARequestThatMovedOnIsReportedOnce)
{
    m_settings.m_fnkCorrectRequestZone = 0;
    m_broker.m_bars = SessionMinutes();
    Build();
    Run(Order(SIBLoad::kOneMinute, COleDateTime(2026, 6, 11, 0, 0, 0), COleDateTime(2026, 6, 12, 21, 0, 0)));
    for (int i = 0; i < 3; ++i) {
        m_engine->historicalData(2, "1781100000", 10, 11, 9, 10.5, 5, 1, 10, 0);
    }
    int lines = 0;
    for (const std::string& line : m_sink.m_lines) {
        lines += line.find("Answer to request 2 came after its request moved on") != std::string::npos;
    }
    EXPECT_EQ(lines, 1);
}

TEST_F(BrokerWindowTest, AStartWithoutAnyOrderTakenDoesNotConnect)
{
    const struct {
        const char* name;
        std::function<void(CDownloadEngine&)> hand;
    } cases[] = {
        {"every order refused", [](CDownloadEngine& e) { e.ReceiveOrder("short", 5); }},
        {"no order at all", [](CDownloadEngine&) {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Build();
        m_engine->Attach();
        c.hand(*m_engine);
        m_engine->Start();
        m_engine->Detach();
        RunUntil([] { return false; }, 30000);
        EXPECT_FALSE(m_broker.m_connected);
        EXPECT_TRUE(m_sink.HasLineContaining("No orders to download: not connecting to TWS"));
    }
}

}  // namespace
