#pragma once

#include <cstddef>

class CVendorData;

// The feed channel with the main window behind it, as a batch of feed records reaches them.
class IFeedChannelSink {
public:
    virtual ~IFeedChannelSink() = default;

    // Writes the first records of [records, records + count) that fit into the channel, in one
    // hold of its mutex; returns how many.
    virtual std::size_t WriteRecords(const CVendorData* records, std::size_t count) = 0;
    // Tells the main window that records wait in the channel ("FEEDTOMAINMESSAGE" with the
    // code); it reads them before this returns, unless it is stuck.
    virtual void AnnounceRecords(unsigned code) = 0;
    // Waits before the next try when the main window left the channel full.
    virtual void Pause(unsigned milliseconds) = 0;
};
