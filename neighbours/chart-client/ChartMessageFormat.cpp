#include "neighbours/chart-client/ChartMessageFormat.h"

#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeProtocol.h"
#include "server/feed/records/TradeDataRecordDword.h"

#include <cstdio>
#include <cstdlib>

namespace {

using Type = RealTimeMessage::Type;
using R = CTradeDataRecordDword;

int DecimalsOf(std::uint32_t divisor)
{
    int decimals = 0;
    for (std::uint32_t d = divisor; d > 1; d /= 10) {
        if (d % 10 != 0) {
            return -1;
        }
        ++decimals;
    }
    return decimals;
}

// A price's text with two decimals at least, and no trailing zero beyond those.
std::string WithTwoDecimalsAtLeast(std::string text)
{
    const std::size_t point = text.find('.');
    if (point == std::string::npos) {
        return text + ".00";
    }
    std::size_t end = text.size();
    while (end > point + 3 && text[end - 1] == '0') {
        --end;
    }
    text.resize(end);
    text.append(point + 3 > end ? point + 3 - end : 0, '0');
    return text;
}

const char* KindText(const RealTimeMessage& message)
{
    switch (message.type) {
    case Type::quote: return "18296 quote";
    case Type::trade: return "18016 trade";
    default: return "- update";
    }
}

void AddPrice(std::string& line, const RealTimeMessage& message, std::uint32_t bit, const char* name,
              std::int32_t mantissa, std::uint32_t divisor)
{
    if ((message.mask & bit) != 0) {
        line += std::string(" ") + name + "=" + CChartMessageFormat::Decimal(mantissa, divisor);
    }
}

void AddSize(std::string& line, const RealTimeMessage& message, std::uint32_t bit, const char* name,
             std::uint32_t size)
{
    if ((message.mask & bit) != 0) {
        line += std::string(" ") + name + "=" + std::to_string(size);
    }
}

std::string QuoteLine(const RealTimeMessage& m)
{
    std::string line = std::string(KindText(m)) + " " + m.symbol;
    AddPrice(line, m, R::tradePriceBit, "trade", m.tradePrice, m.tradeDivisor);
    AddPrice(line, m, R::bidBit, "bid", m.bid, m.askBidDivisor);
    AddPrice(line, m, R::askBit, "ask", m.ask, m.askBidDivisor);
    AddPrice(line, m, R::openBit, "open", m.open, m.tradeDivisor);
    AddPrice(line, m, R::highBit, "high", m.high, m.tradeDivisor);
    AddPrice(line, m, R::lowBit, "low", m.low, m.tradeDivisor);
    AddPrice(line, m, R::previousCloseBit, "close", m.previousClose, m.tradeDivisor);
    AddPrice(line, m, R::changeBit, "change", m.change, m.tradeDivisor);
    AddSize(line, m, R::tradeVolumeBit, "volume", m.tradeVolume);
    AddSize(line, m, R::sessionVolumeBit, "sessionVolume", m.sessionVolume);
    AddSize(line, m, R::bidSizeBit, "bidSize", m.bidSize);
    AddSize(line, m, R::askSizeBit, "askSize", m.askSize);
    line += " time=" + CChartMessageFormat::TimeText(m.time);
    line += " sent=" + std::to_string(m.sentTime);
    if (m.perClient) {
        line += " to=this-client";
    }
    return line;
}

}  // namespace

std::string CChartMessageFormat::Line(const RealTimeMessage& message)
{
    switch (message.type) {
    case Type::echo:
        return "echo " + std::to_string(message.length) + " " + message.text;
    case Type::status:
        return "status " + message.text + " sent=" + std::to_string(message.sentTime);
    case Type::quote:
    case Type::trade:
    case Type::update:
        return QuoteLine(message);
    case Type::record:
        return "record length=" + std::to_string(message.length);
    case Type::frame:
    default:
        return "frame command=" + std::to_string(message.command) + " length=" + std::to_string(message.length) +
               (message.symbol.empty() ? std::string() : " symbol=" + message.symbol);
    }
}

std::string CChartMessageFormat::Decimal(std::int32_t mantissa, std::uint32_t divisor)
{
    if (divisor == 0) {
        return std::to_string(mantissa) + "/?";
    }
    const int decimals = DecimalsOf(divisor);
    if (decimals < 0) {
        // The binary divisors (2 to 256) end within eight decimals.
        char text[64];
        std::snprintf(text, sizeof text, "%.8f", static_cast<double>(mantissa) / divisor);
        return WithTwoDecimalsAtLeast(text);
    }
    const std::int64_t value = mantissa;
    const std::uint64_t magnitude = static_cast<std::uint64_t>(value < 0 ? -value : value);
    std::string text = std::to_string(magnitude / divisor);
    if (decimals > 0) {
        std::string fraction = std::to_string(magnitude % divisor);
        text += "." + std::string(static_cast<std::size_t>(decimals) - fraction.size(), '0') + fraction;
    }
    return WithTwoDecimalsAtLeast(value < 0 ? "-" + text : text);
}

std::string CChartMessageFormat::TimeText(const RealTimeMessage::Time& time)
{
    if (!time.IsValid()) {
        return "invalid";
    }
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", time.year, time.month, time.day, time.hour,
                  time.minute, time.second);
    return text;
}
