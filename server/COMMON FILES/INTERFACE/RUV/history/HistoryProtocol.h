#pragma once

// The history protocol of ports 2192, 2193 (ticks, intraday bars) and 2194 (daily), without
// sockets.
//
// How a history thread drives it:
//   - Every client socket owns a CHistoryClientState, built with the client's connection id
//     (never reused within a run, unlike socket handles): its held bytes of a split record, the authorised flag, its name and kind
//     (HistoryClientKind), and its pending daily and tick requests (capped; the oldest goes
//     first). Destroying it, or ReleasePending() when the client closes, frees all of it.
//   - Each receive goes to CHistoryRequestParser::GlueData(state, bytes, count, sink). The
//     sink (IHistoryClientSink) sends to that client (the authorisation echo, the "$TSDAYS"
//     answer) and posts each request to the main window: PostToMainWindow(147, 76 raw bytes of
//     a CRuvDailyRequest) or (146, 96 raw bytes of a CRuvTickRequest) - i.e. SendCopyData
//     with that dwData, cbData and lpData; skip it while no main window is known (message
//     144). The request is listed as pending in the state whether or not it was posted.
//     Afterwards check state.IsToBeDropped(): a client that announced a record longer than
//     kMaxRecordLength is to be closed (GetDropReason() is the trace text); nothing it
//     sends is parsed any more. The socket's own kind flags may be copied from state.GetKind().
//   - Results (messages 2323 and 2324): look the client up by the connection id in the
//     result's request (m_request.m_clientSocket) and call CHistoryReplies::
//     ProcessCmpHistServerData / SendHistServerNoData / ProcessCmpTickServerDataSv /
//     SendTickServerNoData with its state, or with null when the client is gone (the reply then
//     traces "Unable to get data socket" and sends nothing). The sink's SendToThisClient must
//     take the whole buffer (queue what the socket does not take at once) and return 0, or the
//     socket's error code; an error ends that reply.
//   - The thread's trace switches come from its options (HistoryTraceSwitches::FromOptions);
//     CHistoryLogTrace writes the lines with LogTrace / LogToViewer.
// All multi-byte numbers on the wire are little-endian.

#include <cstddef>
#include <cstdint>

namespace ruv_history {

// The authorisation record a client opens with, answered in place.
inline constexpr std::size_t kAuthorisationSize = 468;
inline constexpr std::size_t kNameOffset = 20;
inline constexpr std::size_t kNameFieldSize = 32;
inline constexpr std::size_t kEchoWordOffset = 64;  // u32 5
inline constexpr std::uint32_t kEchoWord = 5;
inline constexpr std::size_t kEchoShortOffset = 262;  // u16 30000
inline constexpr std::uint16_t kEchoShort = 30000;
inline constexpr char kServerName[] = "ZuRaveve(tm) Server 1.0";
static_assert(sizeof kServerName <= kNameFieldSize);

// Every request and reply record opens with this header.
inline constexpr char kSignature[] = "DBCQSHdr0200";
inline constexpr std::size_t kSignatureSize = 12;
static_assert(sizeof kSignature == kSignatureSize + 1);
// A request is accepted when its 12 signature bytes contain this.
inline constexpr char kSignatureTag[] = "DBCQSHdr02";
inline constexpr std::size_t kTypeOffset = 12;
inline constexpr std::size_t kLengthOffset = 16;
inline constexpr std::size_t kDataRequestOffset = 20;
inline constexpr std::int32_t kDataRequestMark = -999;
inline constexpr std::size_t kRequestWordOffset = 28;
inline constexpr std::size_t kHeaderSize = 32;
// Bytes needed before a record's length word can be read.
inline constexpr std::size_t kLengthKnownSize = kLengthOffset + 4;

// A request may be at most this long: well above the longest one a client sends (396 bytes),
// so no client chooses how much is held for it.
inline constexpr std::size_t kMaxRecordLength = 4096;

// Request types.
inline constexpr std::uint32_t kDailyOleType = 1;       // dates as OLE dates
inline constexpr std::uint32_t kTickType = 2;
inline constexpr std::uint32_t kBarType = 3;
inline constexpr std::uint32_t kBarCompactType = 8;
inline constexpr std::uint32_t kDailyType12 = 12;
inline constexpr std::uint32_t kDailyType18 = 18;       // also every unknown type
inline constexpr std::uint32_t kDailyType22 = 22;       // start and end swapped

// Each request type's fixed fields end here; a shorter record is rejected.
inline constexpr std::size_t kDailyOleMinimum = 172 + 8;       // start date at 172
inline constexpr std::size_t kDailyCompactMinimum = 80 + 4;    // start or end at 80
inline constexpr std::size_t kTickMinimum = 308 + 64;          // symbol at 308
inline constexpr std::size_t kBarMinimum = 312 + 64;           // symbol at 312
inline constexpr std::size_t kBarCompactMinimum = 128 + 4;     // bar word at 128
static_assert(kTickMinimum <= kMaxRecordLength && kBarMinimum <= kMaxRecordLength);

// Symbol fields.
inline constexpr std::size_t kSymbolFieldSize = 64;
inline constexpr std::size_t kCompactSymbolFieldSize = 32;  // daily types 12, 18, 22: 40 to 71
inline constexpr char kTsDaysSymbol[] = "$TSDAYS";
inline constexpr char kUnknownSymbol[] = "UNKNOWNERROR";

// The tick-symbol fix-up: a type 2 record laid out four bytes further on is moved back.
inline constexpr std::size_t kTickSymbolOffset = 308;
inline constexpr std::size_t kTickFirstWordOffset = 304;
inline constexpr std::size_t kTickFixUpSize = 78;

// Replies.
inline constexpr std::size_t kEndRecordSize = 32;
inline constexpr std::uint32_t kEndRecordType = 5;
inline constexpr std::int32_t kNoDataMark = -11;
inline constexpr std::size_t kTsDaysReplySize = 396;
inline constexpr char kTsDaysText[] = "TSDAYS=9898 TSSYSTEM=TICKSRV-H-05";
inline constexpr std::size_t kTickHeaderSize = 396;
inline constexpr std::size_t kBarHeaderSize = 400;
inline constexpr std::size_t kDailyNoDataType1Size = 36;
// A daily data reply: the header's first 32 bytes and the unpacked size.
inline constexpr std::size_t kDailyReplyHeadSize = 36;

// Daily headers and output records, by request type.
inline constexpr std::size_t kDailyOleHeaderSize = 236;
inline constexpr std::size_t kDaily12HeaderSize = 204;
inline constexpr std::size_t kDaily18HeaderSize = 204;
inline constexpr std::size_t kDaily22HeaderSize = 208;
inline constexpr std::size_t kDailyOleRecordSize = 32;
inline constexpr std::size_t kDaily12RecordSize = 96;
inline constexpr std::size_t kDaily18RecordSize = 116;
inline constexpr std::size_t kDaily22RecordSize = 116;

// Blocks of an intraday answer.
inline constexpr std::size_t kMaxBarsPerBlock = 1000;
inline constexpr std::size_t kMaxTicksPerBlock = 9999;
// Ticks of parts that are not the last are held until at least this many have come.
inline constexpr std::size_t kTicksHeldBelow = 100;

// Pending requests kept per client and kind; the oldest is dropped to make room.
inline constexpr std::size_t kMaxPendingRequests = 1000;

}  // namespace ruv_history
