#pragma once

#include <cstdint>

// Constants of the TWS socket protocol as we speak it: the version range we advertise, the
// frame limit, the message ids we send and read, and the server versions at which a message
// gains or loses a field.
namespace tws {

// We advertise 100..176. Above 176 several of our messages change again, and from 201 their
// bodies are no longer text fields, so we never accept more.
constexpr int kMinClientVersion = 100;
constexpr int kMaxClientVersion = 176;

// The server version a TWS answers to a client that uses the older, unframed handshake.
constexpr int kLegacyServerVersion = 76;

// A frame's length counts its body only. TWS itself refuses 0 and anything above 0xFFFFFF.
constexpr std::uint32_t kMaxFrameLength = 0xFFFFFF;

// The four bytes that open the framed handshake; they are not part of any frame.
constexpr char kApiPrefix[4] = {'A', 'P', 'I', '\0'};

// Outgoing message ids.
enum OutgoingId : int {
    REQ_MKT_DATA = 1,
    CANCEL_MKT_DATA = 2,
    REQ_CONTRACT_DATA = 9,
    REQ_HISTORICAL_DATA = 20,
    CANCEL_HISTORICAL_DATA = 25,
    START_API = 71,
};

// Incoming message ids.
enum IncomingId : int {
    TICK_PRICE = 1,
    TICK_SIZE = 2,
    ERR_MSG = 4,
    NEXT_VALID_ID = 9,
    CONTRACT_DATA = 10,
    MANAGED_ACCTS = 15,
    HISTORICAL_DATA = 17,
    CONTRACT_DATA_END = 52,
};

// Server versions at which the messages we use change.
constexpr int kVersionMdSizeMultiplier = 110;     // CONTRACT_DATA gains mdSizeMultiplier
constexpr int kVersionRegulatorySnapshot = 114;   // REQ_MKT_DATA gains regulatorySnapshot
constexpr int kVersionAggGroup = 121;             // CONTRACT_DATA gains aggGroup
constexpr int kVersionUnderlyingInfo = 122;       // CONTRACT_DATA gains underSymbol, underSecType
constexpr int kVersionSyntRealtimeBars = 124;     // history: no message versions, keepUpToDate, long volume
constexpr int kVersionMarketRules = 126;          // CONTRACT_DATA gains marketRuleIds
constexpr int kVersionRealExpirationDate = 134;   // CONTRACT_DATA gains realExpirationDate
constexpr int kVersionUnicodeTexts = 153;         // incoming texts may hold \uXXXX escapes
constexpr int kVersionFractionalSizes = 163;      // sizes and volumes become decimal text
constexpr int kVersionSizeRules = 164;            // CONTRACT_DATA loses its version and mdSizeMultiplier
constexpr int kVersionAdvancedReject = 166;       // ERR_MSG gains advancedOrderRejectJson
constexpr int kVersionIssuerId = 176;             // REQ_CONTRACT_DATA gains issuerId

// Errors our own layer reports through EWrapper::error (they never travel on the wire).
constexpr int NO_VALID_ID = -1;
constexpr int kErrorAlreadyConnected = 501;
constexpr int kErrorConnectFail = 502;
constexpr int kErrorNotConnected = 504;
constexpr int kErrorBadLength = 507;
constexpr int kErrorInvalidText = 579;

}  // namespace tws
