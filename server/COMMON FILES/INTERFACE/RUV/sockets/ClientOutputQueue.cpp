#include "server/COMMON FILES/INTERFACE/RUV/sockets/ClientOutputQueue.h"

#include <algorithm>

namespace {

// One call never offers the socket more than this, so the length fits an int everywhere.
constexpr std::size_t kLargestSend = 1u << 20;

}  // namespace

CClientOutputQueue::Result CClientOutputQueue::Append(const std::uint8_t* frame, std::size_t length)
{
    if (length > m_cap || GetPending() > m_cap - length) {
        return Result::overflow;
    }
    m_bytes.insert(m_bytes.end(), frame, frame + length);
    return Result::queued;
}

CClientOutputQueue::Result CClientOutputQueue::Flush(IClientByteSink& sink)
{
    while (GetPending() != 0) {
        const std::size_t chunk = std::min(GetPending(), kLargestSend);
        const int taken = sink.SendSome(m_bytes.data() + m_start, static_cast<int>(chunk));
        if (taken == IClientByteSink::kWouldBlock || taken == 0) {
            Compact();
            return Result::queued;
        }
        if (taken < 0 || static_cast<std::size_t>(taken) > chunk) {
            Clear();
            return Result::failed;
        }
        m_start += static_cast<std::size_t>(taken);
    }
    Clear();
    return Result::sent;
}

void CClientOutputQueue::Clear()
{
    m_bytes.clear();
    m_start = 0;
    // A burst may have grown the buffer far beyond what a reading client needs.
    if (m_bytes.capacity() > kLargestSend) {
        m_bytes.shrink_to_fit();
    }
}

void CClientOutputQueue::Compact()
{
    // Moving the waiting bytes down costs no more than sending them did.
    if (m_start != 0 && m_start >= GetPending()) {
        m_bytes.erase(m_bytes.begin(), m_bytes.begin() + static_cast<std::ptrdiff_t>(m_start));
        m_start = 0;
    }
}
