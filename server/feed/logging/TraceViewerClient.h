#pragma once

#include "server/feed/helpers/TraceViewerConnection.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

// Sends trace texts to the trace viewer at 127.0.0.1:4228, cut into pieces of 500
// characters, each converted to UTF-16 and sent as one CTraceViewerRecord.
//
// Connecting is cheap to skip and costly to repeat: when an attempt fails, no new one is made
// until more than kRetryAfter traces have been dropped; then the next trace tries again. So a
// viewer started after the program is found, and a missing one costs one attempt per about a
// hundred traces.
class CTraceViewerClient {
public:
    using Utf16Converter = std::u16string (*)(const std::string& ansi);

    static constexpr const char* kHost = "127.0.0.1";
    static constexpr std::uint16_t kPort = 4228;
    static constexpr std::size_t kPieceLength = 500;
    static constexpr std::uint32_t kRetryAfter = 100;

    CTraceViewerClient(std::unique_ptr<ITraceViewerConnection> connection, Utf16Converter toUtf16);

    CTraceViewerClient(const CTraceViewerClient&) = delete;
    CTraceViewerClient& operator=(const CTraceViewerClient&) = delete;

    // Any thread. Pieces of one text are never interleaved with those of another.
    void Log(const std::string& text);

    bool IsAttemptMade() const { return m_attemptMade.load(); }
    std::uint32_t GetAttemptCounter() const { return m_attemptCounter.load(); }

private:
    // True when this call made the connection attempt.
    bool TryConnect();
    void SendPieces(const std::string& text);

    std::unique_ptr<ITraceViewerConnection> m_connection;
    Utf16Converter m_toUtf16;
    std::mutex m_sendLock;
    std::atomic<bool> m_attemptMade{false};
    // Attempts made, then traces dropped since the last failed attempt.
    std::atomic<std::uint32_t> m_attemptCounter{0};
};
