#include "server/COMMON FILES/INTERFACE/RUV/sockets/bench/BenchClientSession.h"

#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeAuthorisation.h"
#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeProtocol.h"
#include "server/COMMON FILES/INTERFACE/RUV/sockets/bench/BenchClock.h"

using Type = RealTimeMessage::Type;

CBenchClientSession::CBenchClientSession(const std::string& name, const CBenchClock& clock,
                                         std::size_t expectedRecords)
    : m_clock(clock), m_outgoing(CRealTimeAuthorisation::BuildRecord(name, ruv_realtime::kLongAuthorisationLength))
{
    m_delays.reserve(expectedRecords);
}

std::vector<std::uint8_t> CBenchClientSession::TakeOutgoing()
{
    std::vector<std::uint8_t> bytes;
    bytes.swap(m_outgoing);
    return bytes;
}

void CBenchClientSession::OnReceived(const std::uint8_t* data, std::size_t length)
{
    const std::uint32_t receivedAt = m_clock.NowMicroseconds();
    m_decoder.Feed(data, length, [&](const RealTimeMessage& message) { OnMessage(message, receivedAt); });
}

void CBenchClientSession::OnMessage(const RealTimeMessage& message, std::uint32_t receivedAt)
{
    if (message.type == Type::echo) {
        m_authorised = true;
        return;
    }
    if (message.type == Type::quote) {
        ++m_quotes;
        return;
    }
    if (message.type != Type::trade) {
        return;
    }
    const std::uint32_t sequence = message.tradeVolume;
    if (sequence < m_nextSequence) {
        ++m_outOfOrder;
    } else {
        m_gaps += sequence - m_nextSequence;
        m_nextSequence = sequence + 1;
    }
    m_delays.push_back(receivedAt - message.sessionVolume);
    m_trades.store(m_trades.load(std::memory_order_relaxed) + 1, std::memory_order_release);
}

std::string CBenchClientSession::GetFailure() const
{
    return HasFailed() ? "the server announced a record of " + std::to_string(m_decoder.GetRejectedLength()) + " bytes"
                       : std::string();
}

std::string CBenchClientSession::Summarise() const
{
    return std::to_string(m_quotes) + " quotes, " + std::to_string(m_trades.load()) + " trades, " +
           std::to_string(m_gaps) + " missing, " + std::to_string(m_outOfOrder) + " out of order";
}
