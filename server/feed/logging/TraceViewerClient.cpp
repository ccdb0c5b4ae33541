#include "server/feed/logging/TraceViewerClient.h"

#include "server/feed/logging/TraceViewerRecord.h"

#include <chrono>
#include <thread>

namespace {

std::uint64_t SteadyMilliseconds()
{
    using namespace std::chrono;
    return static_cast<std::uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

bool RunDetached(std::function<void()> attempt)
{
    try {
        std::thread(std::move(attempt)).detach();
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

}  // namespace

CTraceViewerClient::CTraceViewerClient(std::unique_ptr<ITraceViewerConnection> connection, Utf16Converter toUtf16)
    : CTraceViewerClient(std::move(connection), toUtf16, &SteadyMilliseconds, &RunDetached)
{
}

CTraceViewerClient::CTraceViewerClient(std::unique_ptr<ITraceViewerConnection> connection, Utf16Converter toUtf16,
                                       Clock clock, AttemptRunner runner)
    : m_connection(std::move(connection)), m_toUtf16(toUtf16), m_clock(std::move(clock)), m_runner(std::move(runner))
{
}

void CTraceViewerClient::Log(const std::string& text)
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (m_attemptRunning) {
            WaitLocked(text);
            return;
        }
        if (m_connection->IsConnected()) {
            SendPiecesLocked(text);
            return;
        }
        const std::uint64_t now = m_clock();
        if (!IsAttemptDueLocked(now)) {
            return;  // no viewer: dropped
        }
        m_attemptRunning = true;
        ++m_attemptCount;
        m_lastAttemptMs = now;
        WaitLocked(text);
    }
    if (!m_runner([this] { RunAttempt(); })) {
        // No thread to spare: this attempt is skipped and the next due one tries again.
        std::lock_guard<std::mutex> lock(m_lock);
        m_waiting.clear();
        m_attemptRunning = false;
    }
}

std::uint32_t CTraceViewerClient::GetAttemptCount() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_attemptCount;
}

bool CTraceViewerClient::IsAttemptRunning() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_attemptRunning;
}

bool CTraceViewerClient::IsAttemptDueLocked(std::uint64_t now) const
{
    return m_attemptCount == 0 || now - m_lastAttemptMs >= kRetryIntervalMs;
}

void CTraceViewerClient::RunAttempt()
{
    // The one wait of the client, outside the lock: tracing threads go on meanwhile.
    const bool connected = m_connection->Connect(kHost, kPort);
    std::lock_guard<std::mutex> lock(m_lock);
    while (connected && !m_waiting.empty()) {
        SendPiecesLocked(m_waiting.front());
        m_waiting.pop_front();
    }
    m_waiting.clear();
    m_attemptRunning = false;
}

void CTraceViewerClient::WaitLocked(const std::string& text)
{
    if (m_waiting.size() < kMaxWaitingTexts) {
        m_waiting.push_back(text);
    }
}

void CTraceViewerClient::SendPiecesLocked(const std::string& text)
{
    for (std::size_t start = 0; start < text.size(); start += kPieceLength) {
        std::u16string piece = m_toUtf16(text.substr(start, kPieceLength));
        if (piece.size() > CTraceViewerRecord::kMaxUnits) {
            piece.resize(CTraceViewerRecord::kMaxUnits);
        }
        if (!m_connection->Send(CTraceViewerRecord::Encode(piece))) {
            return;  // the viewer went away; a later trace connects again
        }
    }
}
