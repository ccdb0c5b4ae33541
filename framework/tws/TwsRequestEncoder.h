#pragma once

#include "framework/tws/CommonDefs.h"
#include "framework/tws/Contract.h"
#include "framework/tws/TwsFieldWriter.h"

#include <string>

// Builds the requests our programs send, in the layout the negotiated server version expects.
// Works for every version from the legacy 76 upwards to tws::kMaxClientVersion; the fields
// gated below 76 are always present. The result is the message body in a field writer: frame
// it for a framed connection, send it as it is on a legacy one, and refuse it when a text
// field holds a byte TWS does not take (IsClean).
class CTwsRequestEncoder {
public:
    explicit CTwsRequestEncoder(int serverVersion) : m_serverVersion(serverVersion) {}

    int GetServerVersion() const { return m_serverVersion; }

    CTwsFieldWriter StartApi(int clientId, const std::string& optionalCapabilities = std::string()) const;
    CTwsFieldWriter ReqMktData(TickerId tickerId, const Contract& contract, const std::string& genericTicks,
                               bool snapshot) const;
    CTwsFieldWriter CancelMktData(TickerId tickerId) const;
    CTwsFieldWriter ReqContractDetails(int reqId, const Contract& contract) const;
    CTwsFieldWriter ReqHistoricalData(TickerId tickerId, const Contract& contract, const std::string& endDateTime,
                                      const std::string& durationStr, const std::string& barSizeSetting,
                                      const std::string& whatToShow, int useRTH, int formatDate) const;
    CTwsFieldWriter CancelHistoricalData(TickerId tickerId) const;

private:
    // conId, symbol .. localSymbol, tradingClass: the contract as all three requests start it.
    void AddContract(CTwsFieldWriter& writer, const Contract& contract) const;
    // A "BAG" contract announces its legs; we never have any.
    static void AddNoComboLegs(CTwsFieldWriter& writer, const Contract& contract);

    int m_serverVersion;
};
