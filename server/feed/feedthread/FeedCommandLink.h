#pragma once

#include <cstdint>

class CRuvFeedMessage;

// What the main thread's feed control needs to reach the feed thread: the thread's message
// queue, the command channel, and a wait that keeps handling what other threads send to the
// main thread's windows (the feed thread reports by SendMessage and must never wait for a
// main thread that waits for it).
class IFeedCommandLink {
public:
    virtual ~IFeedCommandLink() = default;

    // Posts "MAINTOFEEDMESSAGE" with the code (and the main window); false when not accepted.
    virtual bool PostCommand(unsigned code) = 0;
    // Whether the feed thread exists and has not ended.
    virtual bool IsFeedThreadRunning() = 0;
    // Bytes used in the command channel; -1 when it could not be read.
    virtual int GetUsedSize() = 0;
    virtual bool AddRecord(const CRuvFeedMessage& message) = 0;
    virtual void Wait(unsigned milliseconds) = 0;
    // Milliseconds from any fixed start.
    virtual std::uint64_t GetTickCount() = 0;
};
