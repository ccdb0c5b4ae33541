#include "neighbours/tws-simulator/SimSession.h"

#include "neighbours/tws-simulator/SimCalendar.h"
#include "neighbours/tws-simulator/SimContractTable.h"
#include "neighbours/tws-simulator/SimFieldCursor.h"
#include "neighbours/tws-simulator/SimHistory.h"
#include "neighbours/tws-simulator/SimIncomplete.h"
#include "neighbours/tws-simulator/SimRandom.h"
#include "neighbours/tws-simulator/SimRequestReader.h"
#include "neighbours/tws-simulator/SimScript.h"
#include "neighbours/tws-simulator/SimShared.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

// Unframed clients send their client id from this server version on.
constexpr int kLegacyClientIdVersion = 3;
// Legacy clients from this version on send START_API; older ones send their client id alone.
constexpr int kStartApiClientVersion = 63;
constexpr std::uint32_t kMaxFrameLength = 0xFFFFFF;
// A message id longer than this is no id the simulator reads.
constexpr std::size_t kMaxIdLength = 16;
constexpr std::size_t kMaxHelloLength = 4096;
// A legacy request longer than this without its last field is not one.
constexpr std::size_t kMaxLegacyPending = 1 << 20;

constexpr int kNextValidId = 1;
const char kAccounts[] = "DU1234567";

std::uint32_t BigEndian(const std::uint8_t* bytes)
{
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) |
           std::uint32_t{bytes[3]};
}

// "v100..176", "v151", "v100..176 +PACEAPI" -> the range.
bool ParseRange(const std::string& text, int& low, int& high)
{
    if (text.empty() || text[0] != 'v') {
        return false;
    }
    char* end = nullptr;
    low = static_cast<int>(std::strtol(text.c_str() + 1, &end, 10));
    if (end == text.c_str() + 1) {
        return false;
    }
    high = low;
    if (std::strncmp(end, "..", 2) == 0) {
        const char* from = end + 2;
        high = static_cast<int>(std::strtol(from, &end, 10));
        if (end == from) {
            return false;
        }
    }
    return (*end == '\0' || *end == ' ') && low > 0 && high >= low;
}

std::string Join(const std::vector<std::string>& words, std::size_t from)
{
    std::string text;
    for (std::size_t i = from; i < words.size(); ++i) {
        text += (i == from ? "" : " ") + words[i];
    }
    return text;
}

}  // namespace

CSimSession::CSimSession(CSimShared& shared, int connection, std::int64_t nowMs)
    : m_shared(shared), m_connection(connection), m_now(nowMs)
{
    if (m_shared.Refuses(connection)) {
        m_phase = Phase::closed;
    }
}

void CSimSession::Receive(const std::uint8_t* data, std::size_t size, std::int64_t nowMs)
{
    m_now = nowMs;
    if (m_phase == Phase::closed) {
        return;
    }
    const std::size_t skipped = std::min(size, m_skip);
    m_skip -= skipped;
    m_input.insert(m_input.end(), data + skipped, data + size);
    Process();
}

void CSimSession::Process()
{
    bool progress = true;
    m_held = false;
    while (progress && m_phase != Phase::closed) {
        if (m_output.size() >= kOutputLimit) {
            m_held = !m_input.empty();
            return;
        }
        switch (m_phase) {
        case Phase::hello: progress = ReadHello(); break;
        case Phase::clientId: progress = ReadClientId(); break;
        default: progress = ReadMessage(); break;
        }
        // What a request's rule does at once comes before the next request's answer.
        RunDue();
    }
}

void CSimSession::Tick(std::int64_t nowMs)
{
    m_now = nowMs;
    RunDue();
    if (HasHeldRequests()) {
        Process();
    }
    // A client that is behind gets no burst of steps it could not take anyway.
    if (m_output.size() < kOutputLimit) {
        StepWalks();
    }
}

std::int64_t CSimSession::GetNextDue() const
{
    std::int64_t due = m_pending.empty() ? INT64_MAX : m_pending.front().due;
    for (const auto& entry : m_subscriptions) {
        if (entry.second.walk) {
            due = std::min(due, entry.second.nextStep);
        }
    }
    return due;
}

void CSimSession::Consume(std::size_t count)
{
    m_input.erase(m_input.begin(), m_input.begin() + static_cast<std::ptrdiff_t>(count));
}

bool CSimSession::ReadHello()
{
    if (m_input.empty()) {
        return false;
    }
    if (m_input[0] == 'A') {
        return ReadFramedHello();
    }
    if (m_input[0] >= '0' && m_input[0] <= '9') {
        return ReadLegacyHello();
    }
    m_phase = Phase::closed;
    return false;
}

bool CSimSession::ReadFramedHello()
{
    if (m_input.size() < 8) {
        return false;
    }
    const std::uint32_t length = BigEndian(m_input.data() + 4);
    if (std::memcmp(m_input.data(), "API\0", 4) != 0 || length == 0 || length > kMaxHelloLength) {
        m_phase = Phase::closed;
        return false;
    }
    if (m_input.size() < 8 + length) {
        return false;
    }
    const std::string range(reinterpret_cast<const char*>(m_input.data() + 8), length);
    Consume(8 + length);
    int low = 0;
    int high = 0;
    if (!ParseRange(range, low, high)) {
        m_phase = Phase::closed;
        return false;
    }
    // TWS answers the highest version it has within the client's range; a client whose range
    // lies above ours gets ours anyway and must refuse it.
    m_framed = true;
    m_version = std::min(m_shared.GetServerVersion(), high);
    m_writer = CSimMessageWriter(m_version, true, 0);
    m_writer.HandshakeReply(m_output, CSimCalendar::FormatConnectionTime(m_shared.Now()));
    m_phase = Phase::start;
    return true;
}

bool CSimSession::ReadLegacyHello()
{
    const auto nul = std::find(m_input.begin(), m_input.end(), std::uint8_t{0});
    if (nul == m_input.end()) {
        if (m_input.size() > 16) {
            m_phase = Phase::closed;
        }
        return false;
    }
    m_clientVersion = std::atoi(reinterpret_cast<const char*>(m_input.data()));
    Consume(static_cast<std::size_t>(nul - m_input.begin()) + 1);
    m_framed = false;
    m_version = m_shared.GetLegacyServerVersion();
    m_writer = CSimMessageWriter(m_version, false, m_clientVersion);
    m_writer.HandshakeReply(m_output, CSimCalendar::FormatConnectionTime(m_shared.Now()));
    if (m_version < kLegacyClientIdVersion) {
        // So old a server takes no client id: the client is served at once.
        Greet();
        return true;
    }
    m_phase = m_clientVersion >= kStartApiClientVersion ? Phase::start : Phase::clientId;
    return true;
}

bool CSimSession::ReadClientId()
{
    CSimFieldCursor cursor(m_input.data(), m_input.size());
    try {
        SimRequest request;
        request.name = "CLIENT_ID";
        request.id = static_cast<int>(cursor.NextInt());
        request.fields = cursor.GetTaken();
        Consume(cursor.GetPosition());
        Record(request);
        Greet();
        return true;
    } catch (const CSimIncomplete&) {
        if (m_input.size() > 64) {
            m_phase = Phase::closed;
        }
        return false;
    }
}

bool CSimSession::ReadMessage()
{
    if (m_framed) {
        return ReadFrame();
    }
    const CSimRequestReader reader(m_version, true);
    SimRequest request;
    std::size_t used = 0;
    switch (reader.Read(m_input.data(), m_input.size(), request, used)) {
    case CSimRequestReader::Result::incomplete:
        if (m_input.size() > kMaxLegacyPending) {
            m_phase = Phase::closed;
        }
        return false;
    case CSimRequestReader::Result::unreadable:
        // Without lengths nothing after it can be found.
        Record(request);
        m_phase = Phase::closed;
        return false;
    default:
        Consume(used);
        Handle(request);
        return true;
    }
}

bool CSimSession::ReadFrame()
{
    if (m_input.size() < 4) {
        return false;
    }
    const std::uint32_t length = BigEndian(m_input.data());
    if (length == 0 || length > kMaxFrameLength) {
        m_phase = Phase::closed;
        return false;
    }
    // The message id decides whether the frame is read or skipped, so only it must be here.
    const auto body = m_input.begin() + 4;
    const std::size_t available = std::min<std::size_t>(m_input.size() - 4, length);
    const auto nul = std::find(body, body + static_cast<std::ptrdiff_t>(available), std::uint8_t{0});
    const bool idWhole = nul != body + static_cast<std::ptrdiff_t>(available);
    if (!idWhole && available < length && available < kMaxIdLength) {
        return false;
    }
    const std::string id(body, idWhole ? nul : body + static_cast<std::ptrdiff_t>(std::min(available, kMaxIdLength)));
    const bool known = idWhole && CSimRequestReader::Reads(std::atoi(id.c_str()));
    if (!known || length > kMaxReadFrame) {
        SkipFrame(id, length, known);
        return true;
    }
    if (m_input.size() - 4 < length) {
        return false;
    }
    const CSimRequestReader reader(m_version, false);
    SimRequest request;
    std::size_t used = 0;
    reader.Read(m_input.data() + 4, length, request, used);
    Consume(4 + length);
    Handle(request);
    return true;
}

void CSimSession::SkipFrame(const std::string& id, std::uint32_t length, bool tooLong)
{
    SimRequest request;
    request.messageId = std::atoi(id.c_str());
    request.name = CSimRequestReader::NameOf(request.messageId);
    request.fields = {id};
    request.skippedBytes = length - std::min<std::size_t>(length, id.size() + 1);
    // A request longer than any the simulator reads is answered as a malformed one.
    request.malformed = tooLong;
    const std::size_t here = std::min<std::size_t>(m_input.size() - 4, length);
    Consume(4 + here);
    m_skip = length - here;
    Handle(request);
}

void CSimSession::Record(SimRequest& request)
{
    request.connection = m_connection;
    m_shared.GetLog().Add(request);
}

void CSimSession::Handle(SimRequest& request)
{
    if (m_phase == Phase::start && request.messageId == 71) {
        Record(request);
        Greet();
        return;
    }
    // TWS may drop what comes before it has given the next valid id; so does the simulator.
    request.beforeNextValidId = !m_nextIdSent;
    Record(request);
    if (request.beforeNextValidId) {
        return;
    }
    if (request.malformed) {
        m_writer.Error(m_output, request.id, 321, "Error validating request: malformed " + request.name);
        return;
    }
    switch (request.messageId) {
    case 1: Subscribe(request); break;
    case 2: Cancel("mktdata", request.id); break;
    case 9: Answer("contract", request); break;
    case 20:
        if (m_shared.GetPacing().Admit(request, m_now)) {
            Answer("history", request);
        } else {
            m_writer.Error(m_output, request.id, CSimPacing::kViolationCode, CSimPacing::kViolationText);
        }
        break;
    case 25: Cancel("history", request.id); break;
    default: break;
    }
}

void CSimSession::Greet()
{
    m_phase = Phase::open;
    m_writer.ManagedAccounts(m_output, kAccounts);
    const int delay = m_shared.GetScript().nextValidIdDelayMs;
    if (delay == 0) {
        m_writer.NextValidId(m_output, kNextValidId);
        m_nextIdSent = true;
    } else {
        auto action = std::make_unique<SimAction>();
        action->verb = "next-valid-id";
        Schedule(m_now + delay, action.get(), std::make_shared<Context>());
        m_actions.push_back(std::move(action));
    }
    m_writer.Error(m_output, -1, 2104, "Market data farm connection is OK:usfarm");
    m_writer.Error(m_output, -1, 2106, "HMDS data farm connection is OK:ushmds");
    m_writer.Error(m_output, -1, 2158, "Sec-def data farm connection is OK:secdefnj");
    if (const SimRule* rule = m_shared.Claim("connect", std::string())) {
        auto context = std::make_shared<Context>();
        context->trigger = "connect";
        RunRule(*rule, context);
    }
}

void CSimSession::Subscribe(const SimRequest& request)
{
    if (m_subscriptions.count(request.id) != 0) {
        m_writer.Error(m_output, request.id, 322, "Error processing request: duplicate ticker id");
        return;
    }
    m_subscriptions[request.id].contract = request.contract;
    Answer("mktdata", request);
}

void CSimSession::Cancel(const std::string& trigger, int id)
{
    if (trigger == "mktdata") {
        m_subscriptions.erase(id);
    }
    m_pending.erase(std::remove_if(m_pending.begin(), m_pending.end(),
                                   [&](const Pending& p) {
                                       return p.context->trigger == trigger && p.context->reqId == id;
                                   }),
                    m_pending.end());
}

void CSimSession::Answer(const std::string& trigger, const SimRequest& request)
{
    auto context = std::make_shared<Context>();
    context->trigger = trigger;
    context->reqId = request.id;
    context->request = request;
    if (const SimRule* rule = m_shared.Claim(trigger, request.contract.symbol)) {
        RunRule(*rule, context);
    } else {
        RunDefault(*context);
    }
}

void CSimSession::RunRule(const SimRule& rule, const std::shared_ptr<Context>& context)
{
    std::int64_t at = m_now;
    for (const SimAction& action : rule.actions) {
        if (action.verb == "wait") {
            at += std::atoll(action.args[0].c_str());
        } else {
            Schedule(at, &action, context);
        }
    }
}

void CSimSession::Schedule(std::int64_t due, const SimAction* action, const std::shared_ptr<Context>& context)
{
    Pending pending{due, m_sequence++, action, context};
    const auto at = std::upper_bound(m_pending.begin(), m_pending.end(), pending, [](const Pending& a, const Pending& b) {
        return a.due < b.due || (a.due == b.due && a.sequence < b.sequence);
    });
    m_pending.insert(at, pending);
}

void CSimSession::RunDue()
{
    while (m_phase != Phase::closed && !m_pending.empty() && m_pending.front().due <= m_now) {
        const Pending pending = m_pending.front();
        m_pending.erase(m_pending.begin());
        Run(*pending.action, *pending.context);
    }
}

void CSimSession::Run(const SimAction& action, Context& context)
{
    const std::string& verb = action.verb;
    const std::vector<std::string>& args = action.args;
    if (verb == "next-valid-id") {
        m_writer.NextValidId(m_output, kNextValidId);
        m_nextIdSent = true;
    } else if (verb == "tick") {
        RunTick(action, context);
    } else if (verb == "error") {
        m_writer.Error(m_output, action.hasTarget ? action.target : context.reqId, std::atoi(args[0].c_str()),
                       Join(args, 1));
    } else if (verb == "walk") {
        StartWalk(context.reqId);
    } else if (verb == "details") {
        RunDetails(action, context);
    } else if (verb == "details-end") {
        m_writer.ContractDataEnd(m_output, context.reqId);
    } else if (verb == "bar") {
        SimBar bar;
        bar.date = args[0];
        bar.open = std::atof(args[1].c_str());
        bar.high = std::atof(args[2].c_str());
        bar.low = std::atof(args[3].c_str());
        bar.close = std::atof(args[4].c_str());
        bar.volume = std::atoll(args[5].c_str());
        bar.wap = args.size() > 6 ? std::atof(args[6].c_str()) : bar.close;
        bar.barCount = args.size() > 7 ? std::atoi(args[7].c_str()) : 1;
        context.bars.push_back(bar);
    } else if (verb == "history") {
        const std::string first = context.bars.empty() ? std::string() : context.bars.front().date;
        const std::string last = context.bars.empty() ? std::string() : context.bars.back().date;
        m_writer.HistoricalData(m_output, context.reqId, args.empty() ? first : args[0],
                                args.empty() ? last : args[1], context.bars);
        context.bars.clear();
    } else if (verb == "default") {
        RunDefault(context);
    } else if (verb == "drop") {
        m_phase = Phase::closed;
    }
}

void CSimSession::RunTick(const SimAction& action, const Context& context)
{
    int kind = 0;
    bool isPrice = false;
    CSimScript::TickKind(action.args[0], kind, isPrice);
    SimTick tick;
    tick.kind = kind;
    tick.isPrice = isPrice;
    if (isPrice) {
        tick.price = std::atof(action.args[1].c_str());
        tick.size = action.args.size() > 2 ? std::atoll(action.args[2].c_str()) : 0;
    } else {
        tick.size = std::atoll(action.args[1].c_str());
    }
    SendTicks(action.hasTarget ? action.target : context.reqId, {tick});
}

void CSimSession::RunDetails(const SimAction& action, const Context& context)
{
    SimDetails details = DefaultDetails(context.request.contract);
    SimContract& c = details.contract;
    for (const std::string& arg : action.args) {
        const std::size_t equals = arg.find('=');
        const std::string key = arg.substr(0, equals);
        const std::string value = arg.substr(equals + 1);
        std::string* text = key == "symbol"            ? &c.symbol
                            : key == "secType"         ? &c.secType
                            : key == "expiry"          ? &c.expiry
                            : key == "right"           ? &c.right
                            : key == "multiplier"      ? &c.multiplier
                            : key == "exchange"        ? &c.exchange
                            : key == "primaryExchange" ? &c.primaryExchange
                            : key == "currency"        ? &c.currency
                            : key == "localSymbol"     ? &c.localSymbol
                            : key == "tradingClass"    ? &c.tradingClass
                            : key == "marketName"      ? &details.marketName
                            : key == "longName"        ? &details.longName
                            : key == "timeZoneId"      ? &details.timeZoneId
                            : key == "tradingHours"    ? &details.tradingHours
                            : key == "liquidHours"     ? &details.liquidHours
                            : key == "orderTypes"      ? &details.orderTypes
                            : key == "validExchanges"  ? &details.validExchanges
                                                       : nullptr;
        if (text != nullptr) {
            *text = value;
        } else if (key == "conId") {
            c.conId = std::atoll(value.c_str());
        } else if (key == "strike") {
            c.strike = std::atof(value.c_str());
        } else if (key == "minTick") {
            details.minTick = std::atof(value.c_str());
        }
    }
    m_writer.ContractData(m_output, context.reqId, details);
}

void CSimSession::RunDefault(Context& context)
{
    const SimRequest& request = context.request;
    if (IsEmptyContract(request.contract)) {
        m_subscriptions.erase(context.reqId);
        m_writer.Error(m_output, context.reqId, 200, "No security definition has been found for the request");
        return;
    }
    if (context.trigger == "mktdata") {
        StartWalk(context.reqId);
    } else if (context.trigger == "contract") {
        AnswerContractDetails(context.reqId, request.contract);
    } else if (context.trigger == "history") {
        CSimHistory::Answer answer;
        std::string reason;
        if (CSimHistory::Build(request, m_shared.Now(), answer, reason)) {
            m_writer.HistoricalData(m_output, context.reqId, answer.start, answer.end, answer.bars);
        } else {
            m_writer.Error(m_output, context.reqId, 162, "Historical Market Data Service error message:" + reason);
        }
    }
}

void CSimSession::AnswerContractDetails(int reqId, const SimContract& contract)
{
    std::vector<SimDetails> listed;
    const bool known = CSimContractTable::Find(contract, listed);
    if (!known && !CSimContractTable::IsSearch(contract)) {
        listed.push_back(DefaultDetails(contract));
    } else if (listed.empty()) {
        m_writer.Error(m_output, reqId, 200, "No security definition has been found for the request");
        return;
    }
    for (const SimDetails& details : listed) {
        m_writer.ContractData(m_output, reqId, details);
    }
    m_writer.ContractDataEnd(m_output, reqId);
}

void CSimSession::StartWalk(int tickerId)
{
    const auto found = m_subscriptions.find(tickerId);
    if (found == m_subscriptions.end() || found->second.walk) {
        return;
    }
    Subscription& subscription = found->second;
    subscription.walk.emplace(subscription.contract.symbol);
    subscription.nextStep = m_now + m_shared.GetScript().tickIntervalMs;
    SendTicks(tickerId, subscription.walk->Start());
}

void CSimSession::StepWalks()
{
    const std::int64_t interval = m_shared.GetScript().tickIntervalMs;
    for (auto& entry : m_subscriptions) {
        Subscription& subscription = entry.second;
        if (m_phase == Phase::closed || !subscription.walk || subscription.nextStep > m_now) {
            continue;
        }
        SendTicks(entry.first,
                  m_shared.GetScript().stampedTrades ? subscription.walk->StampedStep() : subscription.walk->Step());
        // A stalled caller does not get a burst of missed steps.
        subscription.nextStep = std::max(subscription.nextStep + interval, m_now + (interval == 0 ? 0 : 1));
    }
}

void CSimSession::SendTicks(int tickerId, const std::vector<SimTick>& ticks)
{
    for (const SimTick& tick : ticks) {
        if (tick.isPrice) {
            m_writer.TickPrice(m_output, tickerId, tick.kind, tick.price, tick.size);
        } else {
            m_writer.TickSize(m_output, tickerId, tick.kind, tick.size);
        }
    }
}

bool CSimSession::IsEmptyContract(const SimContract& contract)
{
    return contract.symbol.empty() && contract.conId == 0;
}

SimDetails CSimSession::DefaultDetails(const SimContract& contract)
{
    SimDetails details;
    SimContract& c = details.contract;
    c = contract;
    c.secType = c.secType.empty() ? "STK" : c.secType;
    c.exchange = c.exchange.empty() ? "SMART" : c.exchange;
    c.currency = c.currency.empty() ? "USD" : c.currency;
    c.localSymbol = c.localSymbol.empty() ? c.symbol : c.localSymbol;
    c.tradingClass = c.tradingClass.empty() ? c.symbol : c.tradingClass;
    if (c.conId == 0) {
        c.conId = static_cast<long long>(CSimRandom::Hash(c.symbol + "/" + c.secType + "/" + c.expiry) % 900000000) +
                  1000;
    }
    details.marketName = c.symbol;
    details.validExchanges = c.exchange;
    details.longName = c.symbol + " (simulated)";
    details.minTick = c.secType == "FUT" ? 0.25 : 0.01;
    return details;
}
