#pragma once

#include "neighbours/tws-simulator/SimContract.h"

#include <cstdint>
#include <string>
#include <vector>

// One bar of a history answer as the simulator sends it.
struct SimBar {
    std::string date;
    double open = 0, high = 0, low = 0, close = 0;
    long long volume = 0;
    double wap = 0;
    int barCount = 0;
};

// What the simulator tells about a contract beyond the contract itself.
struct SimDetails {
    SimContract contract;
    std::string marketName;
    double minTick = 0.01;
    std::string orderTypes = "LMT,MKT";
    std::string validExchanges;
    std::string longName;
    std::string timeZoneId = "US/Eastern";
    std::string tradingHours;
    std::string liquidHours;
};

// Writes the messages a TWS sends, in the layout of the version the simulator answered, onto
// an output byte queue: framed from version 100, plain fields on a legacy connection. Old
// legacy clients (client version below 63, like the lookup tool's 20) get the first version of
// CONTRACT_DATA and no CONTRACT_DATA_END, which is what they can read.
class CSimMessageWriter {
public:
    CSimMessageWriter(int serverVersion, bool framed, int clientVersion)
        : m_serverVersion(serverVersion), m_framed(framed), m_clientVersion(clientVersion)
    {
    }

    void TickPrice(std::vector<std::uint8_t>& out, int tickerId, int kind, double price, long long size) const;
    void TickSize(std::vector<std::uint8_t>& out, int tickerId, int kind, long long size) const;
    void Error(std::vector<std::uint8_t>& out, int id, int code, const std::string& text) const;
    void NextValidId(std::vector<std::uint8_t>& out, int orderId) const;
    void ManagedAccounts(std::vector<std::uint8_t>& out, const std::string& accounts) const;
    void ContractData(std::vector<std::uint8_t>& out, int reqId, const SimDetails& details) const;
    void ContractDataEnd(std::vector<std::uint8_t>& out, int reqId) const;
    void HistoricalData(std::vector<std::uint8_t>& out, int reqId, const std::string& start, const std::string& end,
                        const std::vector<SimBar>& bars) const;

    // The handshake answer: version and connection time, framed or plain like the connection.
    void HandshakeReply(std::vector<std::uint8_t>& out, const std::string& time) const;

    // Numbers as TWS writes them: integers plain, prices in their shortest exact form.
    static std::string FormatDouble(double value);
    // Texts from version 153 travel with \uXXXX escapes for everything beyond ASCII.
    static std::string EscapeText(const std::string& text);

private:
    class Fields;
    void Emit(std::vector<std::uint8_t>& out, const Fields& fields) const;
    bool OldLegacyClient() const { return !m_framed && m_clientVersion < 63; }
    std::string Text(const std::string& text) const;
    std::string Size(long long size) const;

    int m_serverVersion;
    bool m_framed;
    int m_clientVersion;
};
