#pragma once

#include "server/COMMON FILES/INTERFACE/RUV/history/HistoryTraceSwitches.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CHistServerData;
class CHistoryBlockPacker;
class CHistoryClientState;
class CTickServerData;
class IHistoryClientSink;
class IHistoryTrace;
class pendingDailyRequest;
class pendingTickRequest;
class CRuvTickRequest;

// Answers history clients with the results the main thread fetched for their requests. A
// result is matched with the pending request of the client it names; parts that are not the
// last only grow that request's bars or ticks, and the last part (or a no-data result) is
// answered and ends the request. `client` and `sink` are those of the client whose socket
// handle is in the result's request, or null when that client is gone: nothing is sent then.
class CHistoryReplies {
public:
    // Without a packer the blocks are packed by CHistoryBlockPacker (no bytes).
    explicit CHistoryReplies(HistoryTraceSwitches switches = {}, IHistoryTrace* trace = nullptr,
                             CHistoryBlockPacker* packer = nullptr);

    void ProcessCmpHistServerData(const CHistServerData& data, CHistoryClientState* client,
                                  IHistoryClientSink* sink) const;
    void SendHistServerNoData(const CHistServerData& data, CHistoryClientState* client, IHistoryClientSink* sink) const;
    void ProcessCmpTickServerDataSv(const CTickServerData& data, CHistoryClientState* client,
                                    IHistoryClientSink* sink) const;
    void SendTickServerNoData(const CTickServerData& data, CHistoryClientState* client, IHistoryClientSink* sink) const;

private:
    void SendDailyReply(const CHistServerData& data, pendingDailyRequest& pending, CHistoryClientState& client,
                        IHistoryClientSink& sink) const;
    void ProcessBars(const CTickServerData& data, pendingTickRequest& pending, CHistoryClientState& client,
                     IHistoryClientSink& sink) const;
    void ProcessTicks(const CTickServerData& data, pendingTickRequest& pending, CHistoryClientState& client,
                      IHistoryClientSink& sink) const;
    // False when the send failed; the rest of that reply is not sent.
    bool Send(IHistoryClientSink& sink, const std::vector<std::uint8_t>& bytes, const char* functionName,
              bool traceFailure) const;
    std::string TickTimeText(std::uint32_t seconds) const;
    bool IsTracing() const;
    void Plain(const char* functionName, const std::string& text) const;
    void Detailed(const char* functionName, const std::string& text) const;

    HistoryTraceSwitches m_switches;
    IHistoryTrace* m_trace;
    CHistoryBlockPacker* m_packer;
};
