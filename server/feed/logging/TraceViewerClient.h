#pragma once

#include "server/feed/helpers/TraceViewerConnection.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

// Sends trace texts to the trace viewer at 127.0.0.1:4228, cut into pieces of 500
// characters, each converted to UTF-16 and sent as one CTraceViewerRecord.
//
// Connecting can take up to the connection's bound (half a second) and every thread traces,
// the server threads on each client read among them; so no tracing thread ever connects.
// A trace that finds no connection starts one attempt in the background, at most one per
// kRetryIntervalMs; the texts traced while it runs wait (at most kMaxWaitingTexts of them)
// and go to the viewer when it is found, in order. With no viewer they are dropped, and a
// viewer started later is found within a few seconds.
class CTraceViewerClient {
public:
    using Utf16Converter = std::u16string (*)(const std::string& ansi);
    // Milliseconds of a steady clock.
    using Clock = std::function<std::uint64_t()>;
    // Starts a connection attempt somewhere other than the calling thread; false when it
    // could not be started.
    using AttemptRunner = std::function<bool(std::function<void()> attempt)>;

    static constexpr const char* kHost = "127.0.0.1";
    static constexpr std::uint16_t kPort = 4228;
    static constexpr std::size_t kPieceLength = 500;
    static constexpr std::uint64_t kRetryIntervalMs = 5000;
    static constexpr std::size_t kMaxWaitingTexts = 200;

    // The steady clock and a detached thread per attempt.
    CTraceViewerClient(std::unique_ptr<ITraceViewerConnection> connection, Utf16Converter toUtf16);
    CTraceViewerClient(std::unique_ptr<ITraceViewerConnection> connection, Utf16Converter toUtf16, Clock clock,
                       AttemptRunner runner);

    CTraceViewerClient(const CTraceViewerClient&) = delete;
    CTraceViewerClient& operator=(const CTraceViewerClient&) = delete;

    // Any thread; never waits for a connection attempt. Pieces of one text are never
    // interleaved with those of another.
    void Log(const std::string& text);

    // Connection attempts started so far.
    std::uint32_t GetAttemptCount() const;
    bool IsAttemptRunning() const;

private:
    // Called with m_lock held; true when the caller must start the attempt.
    bool IsAttemptDueLocked(std::uint64_t now) const;
    void RunAttempt();
    void WaitLocked(const std::string& text);
    void SendPiecesLocked(const std::string& text);

    std::unique_ptr<ITraceViewerConnection> m_connection;
    Utf16Converter m_toUtf16;
    Clock m_clock;
    AttemptRunner m_runner;
    mutable std::mutex m_lock;
    bool m_attemptRunning = false;
    std::uint32_t m_attemptCount = 0;
    std::uint64_t m_lastAttemptMs = 0;
    std::deque<std::string> m_waiting;
};
