#pragma once

#include <functional>

class CSymbolConfigArray;
class CVendorData;

// The main thread's hold on the feed thread, as the collection engine uses it.
class IFeedControl {
public:
    virtual ~IFeedControl() = default;

    // Creates the feed channels (once) and starts the feed thread; false when it did not start.
    virtual bool Startup() = 0;
    virtual bool Connect() = 0;
    // True with index 0 when every symbol went; otherwise false with index at the last symbol
    // that went (-1: none).
    virtual bool AdviseSymbols(CSymbolConfigArray& symbols, int& index) = 0;
    virtual bool UnadviseSymbols(CSymbolConfigArray& symbols, int& index) = 0;
    // False when there is no feed thread to ask.
    virtual bool Disconnect() = 0;
    // Takes every record of the feed channel, in order, in one hold of the channel, and hands
    // them to `handle`; nothing when there are none or the channel could not be held.
    virtual void ReadFeedRecords(const std::function<void(const CVendorData* records, int count)>& handle) = 0;
};
