#include "framework/tws/TwsRequestEncoder.h"

#include "framework/tws/TwsProtocol.h"

namespace {

// Message versions we write. REQ_HISTORICAL_DATA carries its version only below 124.
constexpr int kReqMktDataVersion = 11;
constexpr int kCancelMktDataVersion = 2;
constexpr int kReqContractDataVersion = 8;
constexpr int kReqHistoricalDataVersion = 6;
constexpr int kCancelHistoricalDataVersion = 1;
constexpr int kStartApiVersion = 2;

// START_API carries the optional-capabilities field from server version 72.
constexpr int kVersionOptionalCapabilities = 72;

}  // namespace

CTwsFieldWriter CTwsRequestEncoder::StartApi(int clientId, const std::string& optionalCapabilities) const
{
    CTwsFieldWriter writer;
    writer.AddInt(tws::START_API).AddInt(kStartApiVersion).AddInt(clientId);
    if (m_serverVersion >= kVersionOptionalCapabilities) {
        writer.AddText(optionalCapabilities);
    }
    return writer;
}

void CTwsRequestEncoder::AddContract(CTwsFieldWriter& writer, const Contract& contract) const
{
    writer.AddInt(contract.conId)
        .AddText(contract.symbol)
        .AddText(contract.secType)
        .AddText(contract.expiry)
        .AddDouble(contract.strike)
        .AddText(contract.right)
        .AddText(contract.multiplier)
        .AddText(contract.exchange)
        .AddText(contract.primaryExchange)
        .AddText(contract.currency)
        .AddText(contract.localSymbol)
        .AddText(contract.tradingClass);
}

void CTwsRequestEncoder::AddNoComboLegs(CTwsFieldWriter& writer, const Contract& contract)
{
    if (contract.secType == "BAG") {
        writer.AddInt(0);
    }
}

CTwsFieldWriter CTwsRequestEncoder::ReqMktData(TickerId tickerId, const Contract& contract,
                                               const std::string& genericTicks, bool snapshot) const
{
    CTwsFieldWriter writer;
    writer.AddInt(tws::REQ_MKT_DATA).AddInt(kReqMktDataVersion).AddInt(tickerId);
    AddContract(writer, contract);
    AddNoComboLegs(writer, contract);
    writer.AddBool(false);  // no delta-neutral component
    writer.AddText(genericTicks).AddBool(snapshot);
    if (m_serverVersion >= tws::kVersionRegulatorySnapshot) {
        writer.AddBool(false);
    }
    writer.AddText(std::string());  // market-data options
    return writer;
}

CTwsFieldWriter CTwsRequestEncoder::CancelMktData(TickerId tickerId) const
{
    CTwsFieldWriter writer;
    writer.AddInt(tws::CANCEL_MKT_DATA).AddInt(kCancelMktDataVersion).AddInt(tickerId);
    return writer;
}

CTwsFieldWriter CTwsRequestEncoder::ReqContractDetails(int reqId, const Contract& contract) const
{
    CTwsFieldWriter writer;
    writer.AddInt(tws::REQ_CONTRACT_DATA).AddInt(kReqContractDataVersion).AddInt(reqId);
    AddContract(writer, contract);
    writer.AddBool(contract.includeExpired).AddText(contract.secIdType).AddText(contract.secId);
    if (m_serverVersion >= tws::kVersionIssuerId) {
        writer.AddText(std::string());  // issuer id
    }
    return writer;
}

CTwsFieldWriter CTwsRequestEncoder::ReqHistoricalData(TickerId tickerId, const Contract& contract,
                                                      const std::string& endDateTime, const std::string& durationStr,
                                                      const std::string& barSizeSetting,
                                                      const std::string& whatToShow, int useRTH, int formatDate) const
{
    CTwsFieldWriter writer;
    writer.AddInt(tws::REQ_HISTORICAL_DATA);
    if (m_serverVersion < tws::kVersionSyntRealtimeBars) {
        writer.AddInt(kReqHistoricalDataVersion);
    }
    writer.AddInt(tickerId);
    AddContract(writer, contract);
    writer.AddBool(contract.includeExpired)
        .AddText(endDateTime)
        .AddText(barSizeSetting)
        .AddText(durationStr)
        .AddInt(useRTH)
        .AddText(whatToShow)
        .AddInt(formatDate);
    AddNoComboLegs(writer, contract);
    if (m_serverVersion >= tws::kVersionSyntRealtimeBars) {
        writer.AddBool(false);  // keepUpToDate
    }
    writer.AddText(std::string());  // chart options
    return writer;
}

CTwsFieldWriter CTwsRequestEncoder::CancelHistoricalData(TickerId tickerId) const
{
    CTwsFieldWriter writer;
    writer.AddInt(tws::CANCEL_HISTORICAL_DATA).AddInt(kCancelHistoricalDataVersion).AddInt(tickerId);
    return writer;
}
