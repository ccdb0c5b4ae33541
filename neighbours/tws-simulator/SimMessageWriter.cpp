#include "neighbours/tws-simulator/SimMessageWriter.h"

#include <charconv>
#include <cstdio>

namespace {

// Message versions a TWS writes; decoders test against these thresholds.
constexpr int kTickVersion = 6;
constexpr int kErrVersion = 2;
constexpr int kContractDataVersion = 8;
constexpr int kHistoricalVersion = 3;
constexpr int kPlainVersion = 1;
// The handshake reply carries the connection time from this server version on.
constexpr int kConnectionTimeVersion = 20;

// Server versions at which the messages change.
constexpr int kMdSizeMultiplier = 110;
constexpr int kAggGroup = 121;
constexpr int kUnderlyingInfo = 122;
constexpr int kWrittenHistoryWithoutVersion = 124;
constexpr int kMarketRules = 126;
constexpr int kRealExpirationDate = 134;
constexpr int kStockType = 152;
constexpr int kUnicodeTexts = 153;
constexpr int kFractionalSizes = 163;
constexpr int kSizeRules = 164;
constexpr int kAdvancedReject = 166;

}  // namespace

// The fields of one message, as text.
class CSimMessageWriter::Fields {
public:
    Fields& operator<<(const std::string& text)
    {
        m_bytes += text;
        m_bytes += '\0';
        return *this;
    }
    Fields& operator<<(const char* text) { return *this << std::string(text); }
    Fields& operator<<(long long value) { return *this << std::to_string(value); }
    Fields& operator<<(int value) { return *this << std::to_string(value); }
    Fields& operator<<(double value) { return *this << FormatDouble(value); }
    const std::string& Bytes() const { return m_bytes; }

private:
    std::string m_bytes;
};

std::string CSimMessageWriter::FormatDouble(double value)
{
    char text[64];
    auto result = std::to_chars(text, text + sizeof(text), value);
    return std::string(text, result.ptr);
}

std::string CSimMessageWriter::EscapeText(const std::string& text)
{
    std::string out;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            out += c;
            continue;
        }
        char escape[8];
        std::snprintf(escape, sizeof(escape), "\\u%04x", byte);
        out += escape;
    }
    return out;
}

std::string CSimMessageWriter::Text(const std::string& text) const
{
    return m_serverVersion >= kUnicodeTexts ? EscapeText(text) : text;
}

std::string CSimMessageWriter::Size(long long size) const
{
    // From 163 sizes are decimals; a whole one is written as TWS's decimal type does, plainly.
    return std::to_string(size);
}

void CSimMessageWriter::Emit(std::vector<std::uint8_t>& out, const Fields& fields) const
{
    const std::string& body = fields.Bytes();
    if (m_framed) {
        const auto length = static_cast<std::uint32_t>(body.size());
        for (int shift = 24; shift >= 0; shift -= 8) {
            out.push_back(static_cast<std::uint8_t>(length >> shift));
        }
    }
    out.insert(out.end(), body.begin(), body.end());
}

void CSimMessageWriter::HandshakeReply(std::vector<std::uint8_t>& out, const std::string& time) const
{
    Fields f;
    f << m_serverVersion;
    if (m_serverVersion >= kConnectionTimeVersion) {
        f << time;
    }
    Emit(out, f);
}

void CSimMessageWriter::TickPrice(std::vector<std::uint8_t>& out, int tickerId, int kind, double price,
                                  long long size) const
{
    Fields f;
    // The last field says canAutoExecute: a flag before 109, bit 0 of a mask from then on.
    f << 1 << kTickVersion << tickerId << kind << price << Size(size) << 1;
    Emit(out, f);
}

void CSimMessageWriter::TickSize(std::vector<std::uint8_t>& out, int tickerId, int kind, long long size) const
{
    Fields f;
    f << 2 << kTickVersion << tickerId << kind << Size(size);
    Emit(out, f);
}

void CSimMessageWriter::Error(std::vector<std::uint8_t>& out, int id, int code, const std::string& text) const
{
    Fields f;
    f << 4 << kErrVersion << id << code << Text(text);
    if (m_framed && m_serverVersion >= kAdvancedReject) {
        f << "";  // advancedOrderRejectJson
    }
    Emit(out, f);
}

void CSimMessageWriter::NextValidId(std::vector<std::uint8_t>& out, int orderId) const
{
    Fields f;
    f << 9 << kPlainVersion << orderId;
    Emit(out, f);
}

void CSimMessageWriter::ManagedAccounts(std::vector<std::uint8_t>& out, const std::string& accounts) const
{
    Fields f;
    f << 15 << kPlainVersion << accounts;
    Emit(out, f);
}

void CSimMessageWriter::ContractData(std::vector<std::uint8_t>& out, int reqId, const SimDetails& d) const
{
    const SimContract& c = d.contract;
    Fields f;
    f << 10;
    if (OldLegacyClient()) {
        // Version 1: no request id, nothing after the valid exchanges.
        f << kPlainVersion << c.symbol << c.secType << c.expiry << c.strike << c.right << c.exchange << c.currency
          << c.localSymbol << d.marketName << c.tradingClass << c.conId << d.minTick << c.multiplier << d.orderTypes
          << d.validExchanges;
        Emit(out, f);
        return;
    }
    if (m_serverVersion < kSizeRules) {
        f << kContractDataVersion;
    }
    f << reqId << c.symbol << c.secType << c.expiry << c.strike << c.right << c.exchange << c.currency
      << c.localSymbol << d.marketName << c.tradingClass << c.conId << d.minTick;
    if (m_serverVersion >= kMdSizeMultiplier && m_serverVersion < kSizeRules) {
        f << 1;  // mdSizeMultiplier
    }
    f << c.multiplier << d.orderTypes << d.validExchanges << 1 /* priceMagnifier */ << 0 /* underConId */
      << Text(d.longName) << c.primaryExchange << c.expiry.substr(0, 6) /* contractMonth */ << "" /* industry */
      << "" /* category */ << "" /* subcategory */ << d.timeZoneId << d.tradingHours << d.liquidHours
      << "" /* evRule */ << 0 /* evMultiplier */ << 0 /* secIdList count */;
    if (m_serverVersion >= kAggGroup) {
        f << 1;
    }
    if (m_serverVersion >= kUnderlyingInfo) {
        f << "" << "";
    }
    if (m_serverVersion >= kMarketRules) {
        f << "26";
    }
    if (m_serverVersion >= kRealExpirationDate) {
        f << c.expiry;
    }
    // The order of what 152 to 176 add is taken as listed (stock type, size increment rules);
    // the wire reference does not place these fields, and our own client reads none of them.
    if (m_serverVersion >= kStockType) {
        f << (c.secType == "STK" ? "COMMON" : "");
    }
    if (m_serverVersion >= kFractionalSizes && m_serverVersion < kSizeRules) {
        f << "1";  // sizeMinTick
    }
    if (m_serverVersion >= kSizeRules) {
        f << "1" << "1" << "1";  // minSize, sizeIncrement, suggestedSizeIncrement
    }
    Emit(out, f);
}

void CSimMessageWriter::ContractDataEnd(std::vector<std::uint8_t>& out, int reqId) const
{
    if (OldLegacyClient()) {
        return;
    }
    Fields f;
    f << 52 << kPlainVersion << reqId;
    Emit(out, f);
}

void CSimMessageWriter::HistoricalData(std::vector<std::uint8_t>& out, int reqId, const std::string& start,
                                       const std::string& end, const std::vector<SimBar>& bars) const
{
    const bool versioned = m_serverVersion < kWrittenHistoryWithoutVersion;
    Fields f;
    f << 17;
    if (versioned) {
        f << kHistoricalVersion;
    }
    f << reqId << start << end << static_cast<int>(bars.size());
    for (const SimBar& bar : bars) {
        f << bar.date << bar.open << bar.high << bar.low << bar.close << Size(bar.volume) << bar.wap;
        if (versioned) {
            f << "false";  // hasGaps
        }
        f << bar.barCount;
    }
    Emit(out, f);
}
