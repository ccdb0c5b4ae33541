#pragma once

#include "framework/afx/OleDateTime.h"
#include "server/COMMON FILES/INTERFACE/RUV/history/HistoryDates.h"
#include "server/COMMON FILES/INTERFACE/RUV/history/HistoryTraceSwitches.h"
#include "server/feed/timezones/TimeZoneInfo.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

class CHistoryClientState;
class CRecordView;
class CRuvDailyRequest;
class CRuvTickRequest;
class IHistoryClientSink;
class IHistoryTrace;

// What a history server does with the bytes a client sends: reassembles records split over
// reads in the client's own state, answers the authorisation record, and turns each request
// record into a CRuvDailyRequest or CRuvTickRequest for the main window (listing it as pending
// in the client's state), or answers "$TSDAYS" itself. Nothing the client sends is written to:
// every fix-up works on a copy.
class CHistoryRequestParser {
public:
    // `machineZone`: the machine's zone when it was found in the zone list; without it no
    // request time is shifted. Without a trace no lines are written.
    explicit CHistoryRequestParser(HistoryTraceSwitches switches = {}, IHistoryTrace* trace = nullptr,
                                   const TimeZoneInfo* machineZone = nullptr,
                                   CHistoryDates::LocalTimeFunction toLocal = &CHistoryDates::LocalFromUnixSeconds);

    // The bytes of one receive of this client. Once the client's state says it is to be
    // dropped, nothing more of it is parsed.
    void GlueData(CHistoryClientState& client, const std::uint8_t* data, std::size_t length,
                  IHistoryClientSink& sink) const;

private:
    // How far parsing got; the bytes from there on are an incomplete record to hold, or are
    // dropped.
    struct Outcome {
        std::size_t consumed = 0;
        bool holdRest = false;
    };

    Outcome ParseHistoryClientData(CHistoryClientState& client, const std::uint8_t* data, std::size_t length,
                                   IHistoryClientSink& sink) const;
    void Authorise(CHistoryClientState& client, const std::uint8_t* record, IHistoryClientSink& sink) const;
    bool IsSigned(const std::uint8_t* record) const;
    void DropClient(CHistoryClientState& client, std::uint32_t length) const;
    void HandleRecord(CHistoryClientState& client, const CRecordView& record, IHistoryClientSink& sink) const;
    void HandleRequest(CHistoryClientState& client, const CRecordView& record, IHistoryClientSink& sink) const;
    void HandleDaily(CHistoryClientState& client, const CRecordView& record, std::uint32_t type,
                     IHistoryClientSink& sink) const;
    void HandleBars(CHistoryClientState& client, const CRecordView& record, std::uint32_t type,
                    IHistoryClientSink& sink) const;
    void HandleTicks(CHistoryClientState& client, const CRecordView& record, IHistoryClientSink& sink) const;
    bool ConvertTimes(const CRecordView& record, COleDateTime& start, COleDateTime& end) const;
    void ShiftStart(COleDateTime& start) const;
    void ShiftEnd(COleDateTime& end) const;
    void TraceIntradayRequest(const char* what, const std::uint8_t* symbolField, const COleDateTime& start,
                              const COleDateTime& end) const;
    void SendTsDaysInfo(const CRecordView& record, IHistoryClientSink& sink) const;
    void Post(CHistoryClientState& client, const CRuvDailyRequest& request, IHistoryClientSink& sink) const;
    void Post(CHistoryClientState& client, const CRuvTickRequest& request, IHistoryClientSink& sink) const;

    std::string LocalText(const COleDateTime& date) const;
    bool IsTracing() const;
    void Plain(const char* functionName, const std::string& text) const;
    void Detailed(const char* functionName, const std::string& text) const;
    void Log(const std::string& text) const;

    HistoryTraceSwitches m_switches;
    IHistoryTrace* m_trace;
    std::optional<TimeZoneInfo> m_machineZone;
    CHistoryDates::LocalTimeFunction m_toLocal;
};
