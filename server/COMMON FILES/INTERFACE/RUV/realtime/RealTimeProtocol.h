#pragma once

// The real-time protocol of port 2189, without sockets.
//
// How a socket layer drives it:
//   - Every client socket owns a CRealTimeClientState: its reassembly stream, name and the
//     authorised, quiet and "GET" flags its name gave it. Destroying it (or ReleasePending)
//     frees whatever the client left pending.
//   - Each receive goes to CRealTimeClientParser::GlueData(state, bytes, count, sink). The sink
//     (IRealTimeClientSink) sends the authorisation echo to that client as it stands, and the
//     status frame (stamped, forced) when the client asks for it. Afterwards copy the state's
//     name and flags into the socket's CDodureClient and check state.IsToBeDropped(): a client
//     that announced a record longer than kMaxRecordLength is to be closed; nothing it sends is
//     parsed any more.
//   - Sending a frame to a client: CDodureClient::Accepts(forced) is the authorised/quiet
//     filter; StampSendCount writes the send count into bytes 12-15 and ApplyGetBits, for a
//     "GET" client, the trailer bits - only into frames that carry a MYGENERALDWORD
//     (CRealTimeFrame::CarriesGeneralDword), never into the status frame or trade messages.
//     Every send counts, the echo included.
//   - Quote records: RescaleToClientBases(record), then CDodureTradeMessage::BuildTradeMessage
//     with kQuoteKind and/or kTradeKind.
//   - Float quotes: CRealTimeQuoteFrame::Build(element, CRealTimeFrame::CurrentTime()) gives the
//     frames in sending order, each with its force flag.
//   - Status frame: CRealTimeStatusFrame::Build(), stamped with CRealTimeFrame::StampTime.
// All multi-byte numbers on the wire are little-endian; frame times are UTC seconds since 1970.

#include <cstddef>
#include <cstdint>

namespace ruv_realtime {

// Frame header (both directions).
inline constexpr std::uint32_t kFrameMarker = 0xABCD;
inline constexpr std::size_t kCommandOffset = 4;
inline constexpr std::size_t kLengthOffset = 8;
inline constexpr std::size_t kClientWordOffset = 12;
inline constexpr std::size_t kTimeOffset = 16;
inline constexpr std::size_t kFrameHeaderSize = 20;
inline constexpr std::size_t kPayloadOffset = kFrameHeaderSize;

// Client frames.
inline constexpr std::uint32_t kAdviseCommand = 0;
inline constexpr std::uint32_t kSnapshotCommand = 2;
inline constexpr std::uint32_t kSnapshotNoticeCommand = 6;
inline constexpr char kStatusRequest[] = "MESSA";

// "DBC" records: a 20-byte head whose 16-bit word at 16 is the record's length.
inline constexpr char kDbcTag[] = "DBC";
inline constexpr std::size_t kDbcHeadSize = 20;
inline constexpr std::size_t kDbcLengthOffset = 16;

// The authorisation record and its echo.
inline constexpr char kAuthorisationTag[] = "DBCQS";
inline constexpr std::uint32_t kLongAuthorisationLength = 468;
inline constexpr std::uint32_t kShortAuthorisationLength = 172;
inline constexpr std::size_t kNameOffset = 20;
inline constexpr std::size_t kNameFieldSize = 32;
inline constexpr char kServerVersion[] = "Dodure: 4.1 (Build 79) 09/16/98";
inline constexpr std::size_t kEchoWordsOffset = 60;  // u32 4, 2, 0
inline constexpr std::size_t kEchoLongWordOffset = 262;  // u16 30000, long records only
inline constexpr std::uint16_t kEchoLongWord = 30000;
static_assert(sizeof kServerVersion <= kNameFieldSize);

// A client record may be at most this long: a few KB above the longest legal one (the long
// authorisation record), so no client chooses how much is held for it.
inline constexpr std::size_t kMaxRecordLength = 4096;
static_assert(kMaxRecordLength > kLongAuthorisationLength);

// Messages to clients. Both carry the symbol and its NUL at 40, then a quote block.
inline constexpr std::uint32_t kQuoteKind = 18296;
inline constexpr std::uint32_t kTradeKind = 18016;
inline constexpr std::uint32_t kPayloadMarker = 0x5555;
inline constexpr std::size_t kSymbolOffset = 40;
inline constexpr std::size_t kQuoteBlockSize = 128;
inline constexpr std::size_t kTradeMessageFixedSize = 169;  // + symbol length
inline constexpr std::size_t kQuoteFrameFixedSize = 243;    // + symbol length
inline constexpr std::uint16_t kTradeMessageType = 1;        // u16 at 32
inline constexpr std::uint16_t kQuoteFrameType = 10;         // u16 at 32
inline constexpr std::uint16_t kTradeMessageBlockWord = 146;  // u16 at 34
inline constexpr std::size_t kTypeOffset = 32;
inline constexpr std::size_t kBlockWordOffset = 34;
inline constexpr std::size_t kSymbolSizeOffset = 36;
// Longest symbol a message to clients carries (the trade message's 1000-byte buffer).
inline constexpr std::size_t kMaxSymbolLength = 831;
static_assert(kTradeMessageFixedSize + kMaxSymbolLength == 1000);

// Offsets within the quote block (trade messages) and the integer quote record (quote frames).
inline constexpr std::uint16_t kBlockTag = 0x1FFE;
inline constexpr std::uint32_t kBlockWord = 0x3F100000;
inline constexpr std::size_t kBlockMaskOffset = 2;
inline constexpr std::size_t kBlockKindOffset = 100;
inline constexpr std::size_t kKindCodeSize = 6;
inline constexpr std::uint8_t kQuoteKindCode[kKindCodeSize] = {0x47, 0x78, 0x44, 0x40, 0x40, 0x70};
inline constexpr std::uint8_t kTradeKindCode[kKindCodeSize] = {0x46, 0x40, 0x44, 0x60, 0x40, 0x48};

// The canned status frame.
inline constexpr std::size_t kStatusFrameSize = 94;

}  // namespace ruv_realtime
