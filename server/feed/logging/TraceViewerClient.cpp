#include "server/feed/logging/TraceViewerClient.h"

#include "server/feed/logging/TraceViewerRecord.h"

CTraceViewerClient::CTraceViewerClient(std::unique_ptr<ITraceViewerConnection> connection, Utf16Converter toUtf16)
    : m_connection(std::move(connection)), m_toUtf16(toUtf16)
{
}

void CTraceViewerClient::Log(const std::string& text)
{
    const bool attempted = !m_connection->IsConnected() && TryConnect();
    if (m_connection->IsConnected()) {
        m_attemptMade.store(false);
        SendPieces(text);
    } else if (!attempted) {
        ++m_attemptCounter;  // a trace dropped while the failed attempt stands
    }
    if (m_attemptCounter.load() > kRetryAfter) {
        m_attemptCounter.store(0);
        m_attemptMade.store(false);
    }
}

bool CTraceViewerClient::TryConnect()
{
    bool pending = false;
    if (!m_attemptMade.compare_exchange_strong(pending, true)) {
        return false;  // a failed attempt stands, or another thread is connecting now
    }
    ++m_attemptCounter;
    m_connection->Connect(kHost, kPort);
    return true;
}

void CTraceViewerClient::SendPieces(const std::string& text)
{
    std::lock_guard<std::mutex> lock(m_sendLock);
    for (std::size_t start = 0; start < text.size(); start += kPieceLength) {
        std::u16string piece = m_toUtf16(text.substr(start, kPieceLength));
        if (piece.size() > CTraceViewerRecord::kMaxUnits) {
            piece.resize(CTraceViewerRecord::kMaxUnits);
        }
        if (!m_connection->Send(CTraceViewerRecord::Encode(piece))) {
            return;  // the viewer went away; the next trace connects again
        }
    }
}
