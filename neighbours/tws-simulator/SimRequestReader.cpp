#include "neighbours/tws-simulator/SimRequestReader.h"

#include "neighbours/tws-simulator/SimFieldCursor.h"
#include "neighbours/tws-simulator/SimIncomplete.h"

#include <cstring>

namespace {

// Server versions at which requests change (all gates below 76 are met by every version the
// simulator answers).
constexpr int kRegulatorySnapshot = 114;
constexpr int kHistoryWithoutVersion = 124;
constexpr int kIssuerId = 176;

// REQ_CONTRACT_DATA: version 8 names the primary exchange; 7 does not; 2 and below are the
// short form of old clients (no request id, no contract id, nothing after the local symbol).
constexpr int kContractDataPrimaryVersion = 8;
constexpr int kContractDataLongVersion = 7;
constexpr int kContractDataShortVersion = 2;
// The short contract-details request of old clients gains the multiplier at this server version.
constexpr int kShortRequestMultiplier = 15;

}  // namespace

const char* CSimRequestReader::NameOf(int messageId)
{
    switch (messageId) {
    case 1: return "REQ_MKT_DATA";
    case 2: return "CANCEL_MKT_DATA";
    case 9: return "REQ_CONTRACT_DATA";
    case 20: return "REQ_HISTORICAL_DATA";
    case 25: return "CANCEL_HISTORICAL_DATA";
    case 59: return "REQ_MARKET_DATA_TYPE";
    case 71: return "START_API";
    default: return "UNKNOWN";
    }
}

bool CSimRequestReader::Reads(int messageId)
{
    return std::strcmp(NameOf(messageId), "UNKNOWN") != 0;
}

CSimRequestReader::Result CSimRequestReader::Read(const std::uint8_t* data, std::size_t size, SimRequest& request,
                                                  std::size_t& used) const
{
    CSimFieldCursor cursor(data, size);
    request = SimRequest();
    try {
        request.messageId = static_cast<int>(cursor.NextInt());
        request.name = NameOf(request.messageId);
        ReadBody(cursor, request);
    } catch (const CSimIncomplete&) {
        if (m_legacy) {
            return Result::incomplete;
        }
        request.malformed = true;
    }
    request.fields = cursor.GetTaken();
    request.malformed = request.malformed || cursor.HasBadNumber();
    if (m_legacy && request.name == "UNKNOWN") {
        return Result::unreadable;
    }
    if (m_legacy && request.malformed) {
        return Result::unreadable;
    }
    used = m_legacy ? cursor.GetPosition() : size;
    return Result::request;
}

void CSimRequestReader::ReadBody(CSimFieldCursor& cursor, SimRequest& request) const
{
    switch (request.messageId) {
    case 1: ReadMktData(cursor, request); break;
    case 2:
    case 25:
        cursor.NextInt();  // version
        request.id = static_cast<int>(cursor.NextInt());
        break;
    case 9: ReadContractData(cursor, request); break;
    case 20: ReadHistoricalData(cursor, request); break;
    case 59:
        cursor.NextInt();  // version
        request.id = static_cast<int>(cursor.NextInt());  // the market data type
        break;
    case 71: {
        const long long version = cursor.NextInt();
        request.id = static_cast<int>(cursor.NextInt());
        if (version >= 2) {
            cursor.Next();  // optional capabilities
        }
        break;
    }
    default:
        // Framed ones are skipped by length before they get here; a legacy one cannot be.
        break;
    }
}

void CSimRequestReader::ReadContract(CSimFieldCursor& cursor, SimContract& contract, bool withPrimaryExchange)
{
    contract.conId = cursor.NextInt();
    contract.symbol = cursor.Next();
    contract.secType = cursor.Next();
    contract.expiry = cursor.Next();
    contract.strike = cursor.NextDouble();
    contract.right = cursor.Next();
    contract.multiplier = cursor.Next();
    contract.exchange = cursor.Next();
    if (withPrimaryExchange) {
        contract.primaryExchange = cursor.Next();
    }
    contract.currency = cursor.Next();
    contract.localSymbol = cursor.Next();
    contract.tradingClass = cursor.Next();
}

void CSimRequestReader::SkipComboLegs(CSimFieldCursor& cursor, const SimContract& contract)
{
    if (contract.secType != "BAG") {
        return;
    }
    const long long legs = cursor.NextInt();
    for (long long i = 0; i < legs; ++i) {
        for (int field = 0; field < 4; ++field) {  // conId, ratio, action, exchange
            cursor.Next();
        }
    }
}

void CSimRequestReader::ReadMktData(CSimFieldCursor& cursor, SimRequest& request) const
{
    cursor.NextInt();  // version
    request.id = static_cast<int>(cursor.NextInt());
    ReadContract(cursor, request.contract, true);
    SkipComboLegs(cursor, request.contract);
    if (cursor.NextInt() != 0) {  // delta-neutral component: conId, delta, price
        cursor.Next();
        cursor.Next();
        cursor.Next();
    }
    cursor.Next();  // generic tick list
    cursor.Next();  // snapshot
    if (m_serverVersion >= kRegulatorySnapshot) {
        cursor.Next();
    }
    cursor.Next();  // market-data options
}

void CSimRequestReader::ReadContractData(CSimFieldCursor& cursor, SimRequest& request) const
{
    const long long version = cursor.NextInt();
    SimContract& contract = request.contract;
    if (version <= kContractDataShortVersion) {
        contract.symbol = cursor.Next();
        contract.secType = cursor.Next();
        contract.expiry = cursor.Next();
        contract.strike = cursor.NextDouble();
        contract.right = cursor.Next();
        if (m_serverVersion >= kShortRequestMultiplier) {
            contract.multiplier = cursor.Next();
        }
        contract.exchange = cursor.Next();
        contract.currency = cursor.Next();
        contract.localSymbol = cursor.Next();
        return;
    }
    if (version < kContractDataLongVersion) {
        // Versions 3 to 6: no client of ours sends them and their layout is not known here.
        request.malformed = true;
        return;
    }
    request.id = static_cast<int>(cursor.NextInt());
    ReadContract(cursor, contract, version >= kContractDataPrimaryVersion);
    contract.includeExpired = cursor.NextInt() != 0;
    cursor.Next();  // secIdType
    cursor.Next();  // secId
    if (!m_legacy && m_serverVersion >= kIssuerId) {
        cursor.Next();
    }
}

void CSimRequestReader::ReadHistoricalData(CSimFieldCursor& cursor, SimRequest& request) const
{
    if (m_serverVersion < kHistoryWithoutVersion) {
        cursor.NextInt();  // version
    }
    request.id = static_cast<int>(cursor.NextInt());
    ReadContract(cursor, request.contract, true);
    request.contract.includeExpired = cursor.NextInt() != 0;
    request.endDateTime = cursor.Next();
    request.barSize = cursor.Next();
    request.duration = cursor.Next();
    request.useRTH = static_cast<int>(cursor.NextInt());
    request.whatToShow = cursor.Next();
    request.formatDate = static_cast<int>(cursor.NextInt());
    SkipComboLegs(cursor, request.contract);
    if (m_serverVersion >= kHistoryWithoutVersion) {
        cursor.Next();  // keepUpToDate
    }
    cursor.Next();  // chart options
}
