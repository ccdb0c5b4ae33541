#pragma once

#include "server/feed/feedthread/FeedCommandLink.h"

#include <cstdint>

class CSymbolConfigArray;

// The main thread's commands to the feed thread: records appended to the command channel and
// "MAINTOFEEDMESSAGE" posts that wake the thread, each operation with its own retry interval.
// No command waits for ever: a post gives up once the feed thread has ended or after
// kPostGiveUpMs, and an unadvise that finds the channel full gives up after kUnadviseGiveUpMs;
// both then report failure.
class CFeedCommands {
public:
    enum class Operation { startup, connect, advise, unadvise, disconnect, command6, shutdown };

    struct Entry {
        unsigned code;
        unsigned retryMs;
        int retryLimit;  // -1: bounded by kPostGiveUpMs only
    };

    // The channel is taken as this many bytes, whatever its real size.
    static constexpr int kUsableSize = 50000;
    // Room an advise needs before its first symbol, and before every further one.
    static constexpr int kStartRoom = 928;
    static constexpr int kSymbolRoom = 464;
    static constexpr unsigned kFullChannelRetryMs = 55;
    static constexpr std::uint64_t kPostGiveUpMs = 5000;
    static constexpr std::uint64_t kUnadviseGiveUpMs = 10000;

    explicit CFeedCommands(IFeedCommandLink& link) : m_link(link) {}

    static const Entry& GetEntry(Operation operation);

    // Posts the operation's code until the thread takes it; false when it never did.
    bool Post(Operation operation);
    // Appends a connect message and wakes the thread.
    bool Connect();
    // Appends an advise message per symbol while the channel has room. TRUE with *index 0 when
    // all went and the thread was woken; otherwise FALSE with *index at the last symbol queued
    // (-1: none). Queued symbols are never to be sent again: when only the wake-up failed, the
    // thread reads them with its next command.
    bool AdviseSymbols(const CSymbolConfigArray& symbols, int* index);
    // Like AdviseSymbols, but waits for the feed thread to make room, within kUnadviseGiveUpMs.
    bool UnadviseSymbols(const CSymbolConfigArray& symbols, int* index);
    // False when there is no running feed thread or it never took the post.
    bool Disconnect();

private:
    static bool HasRoom(int used, int room) { return used >= 0 && kUsableSize - used > room; }
    // Appends from symbols[next] on while there is room; returns how many went.
    int AppendWhileRoom(const CSymbolConfigArray& symbols, int next, std::uint32_t action);
    bool WaitForRoom(std::uint64_t deadline);

    IFeedCommandLink& m_link;
};
