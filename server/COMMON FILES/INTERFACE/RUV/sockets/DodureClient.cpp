#include "server/COMMON FILES/INTERFACE/RUV/sockets/DodureClient.h"

#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeFrame.h"

bool CDodureClient::Accepts(bool force) const
{
    return m_authorised != 0 && !m_dropped && (force || m_quiet == 0);
}

void CDodureClient::StampSendCount(std::uint8_t* frame, std::size_t length) const
{
    if (frame != nullptr) {
        CRealTimeFrame::StampClientWord(frame, length, static_cast<std::uint32_t>(m_sendCount));
    }
}

void CDodureClient::ApplyGetBits(std::uint8_t* frame, std::size_t length) const
{
    if (m_getClient != 0 && frame != nullptr) {
        CRealTimeFrame::ApplyGetBits(frame, length);
    }
}
