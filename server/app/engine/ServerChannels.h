#pragma once

#include "server/COMMON FILES/INTERFACE/RUV/records/HistServerData.h"
#include "server/COMMON FILES/INTERFACE/RUV/records/TickServerData.h"
#include "server/app/engine/ServerThreads.h"
#include "server/feed/records/TradeDataRecordDword.h"

#include <vector>

// The channels from the main frame to the server threads.
class IServerChannels {
public:
    virtual ~IServerChannels() = default;

    // Creates the four channels as master (once; a second call keeps them).
    virtual void Create() = 0;
    // Writes records as far as they fit into the real-time channel; returns how many.
    virtual int WriteQuotes(const std::vector<CTradeDataRecordDword>& records) = 0;
    // Whether the history thread has read everything written into its channel.
    virtual bool IsHistoryChannelEmpty(EServerThread thread) = 0;
    // One answer into the history thread's channel; false when it did not fit.
    virtual bool WriteAnswer(EServerThread thread, const CTickServerData& answer) = 0;
    virtual bool WriteAnswer(EServerThread thread, const CHistServerData& answer) = 0;
};
