#include "neighbours/chart-client/RealTimeChartSession.h"

#include "neighbours/chart-client/ChartMessageFormat.h"
#include "neighbours/tws-simulator/SimStamp.h"
#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeAuthorisation.h"
#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeFrame.h"
#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeProtocol.h"

using namespace ruv_realtime;

namespace {

using Type = RealTimeMessage::Type;

void Append(std::vector<std::uint8_t>& to, const std::vector<std::uint8_t>& bytes)
{
    to.insert(to.end(), bytes.begin(), bytes.end());
}

}  // namespace

CRealTimeChartSession::CRealTimeChartSession(const std::string& name, const std::vector<std::string>& symbols,
                                             LineSink lines)
    : m_symbols(symbols), m_advised(symbols.begin(), symbols.end()), m_lines(std::move(lines))
{
    Append(m_outgoing, CRealTimeAuthorisation::BuildRecord(name, kLongAuthorisationLength));
}

std::vector<std::uint8_t> CRealTimeChartSession::TakeOutgoing()
{
    std::vector<std::uint8_t> bytes;
    bytes.swap(m_outgoing);
    return bytes;
}

void CRealTimeChartSession::OnReceived(const std::uint8_t* data, std::size_t length)
{
    m_counts.bytes += length;
    if (m_stamps != nullptr) {
        m_receivedAt = CSimStamp::NowMicroseconds();
    }
    m_decoder.Feed(data, length, [this](const RealTimeMessage& message) { OnMessage(message); });
}

std::string CRealTimeChartSession::GetFailure() const
{
    if (!HasFailed()) {
        return std::string();
    }
    return "the server announced a record of " + std::to_string(m_decoder.GetRejectedLength()) + " bytes";
}

std::string CRealTimeChartSession::Summarise() const
{
    const Counts& c = m_counts;
    return std::to_string(c.Messages()) + " messages (quote " + std::to_string(c.quote) + ", trade " +
           std::to_string(c.trade) + ", update " + std::to_string(c.update) + ", status " + std::to_string(c.status) +
           ", echo " + std::to_string(c.echo) + ", other " + std::to_string(c.other) + "), " +
           std::to_string(c.otherSymbols) + " of them for symbols not advised, " + std::to_string(c.bytes) + " bytes" +
           (m_stamps != nullptr ? "; stamped " + m_stamps->Summarise() : std::string());
}

void CRealTimeChartSession::OnMessage(const RealTimeMessage& message)
{
    switch (message.type) {
    case Type::echo:
        ++m_counts.echo;
        if (!m_answered) {
            m_answered = true;
            Advise();
        }
        break;
    case Type::status: ++m_counts.status; break;
    case Type::quote: ++m_counts.quote; break;
    case Type::trade: ++m_counts.trade; break;
    case Type::update: ++m_counts.update; break;
    default: ++m_counts.other; break;
    }
    if (m_stamps != nullptr && message.type == Type::trade && message.tradeDivisor != 0) {
        m_stamps->OnTrade(message.symbol, static_cast<double>(message.tradePrice) / message.tradeDivisor,
                          message.tradeVolume, m_receivedAt);
    }
    const bool symbolMessage = message.type == Type::quote || message.type == Type::trade || message.type == Type::update;
    if (symbolMessage && m_advised.count(message.symbol) == 0) {
        ++m_counts.otherSymbols;
        return;
    }
    if (m_lines) {
        m_lines(CChartMessageFormat::Line(message));
    }
}

void CRealTimeChartSession::Advise()
{
    for (const std::string& symbol : m_symbols) {
        Append(m_outgoing, CRealTimeFrame::BuildClientFrame(kAdviseCommand, symbol, CRealTimeFrame::CurrentTime()));
    }
}
