#include "server/COMMON FILES/INTERFACE/RUV/history/HistoryClientKind.h"

#include <cctype>

namespace {

std::string ToUpper(std::string text)
{
    for (char& c : text) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

bool HoldsAny(const std::string& text, std::initializer_list<const char*> parts)
{
    for (const char* part : parts) {
        if (text.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace

HistoryClientKind HistoryClientKind::FromName(const std::string& name)
{
    const std::string upper = ToUpper(name);
    HistoryClientKind kind;
    if (HoldsAny(upper, {"AMIBROKER"})) {
        kind.startTimeShift = true;
        kind.tickEndTimeShift = true;
        kind.amiBroker = true;
    }
    if (HoldsAny(upper, {"TS7UTI", "WARDSYSTEMS", "QCOLLECTOR", "MTPREDICT", "NINJATRADER"})) {
        kind.startTimeShift = true;
        kind.endTimeShift = true;
    }
    if (HoldsAny(upper, {"WARDSYSTEMS", "QCOLLECTOR", "MTPREDICT"})) {
        kind.fiveDayFrame = true;
        kind.neuroshell = true;
    }
    if (HoldsAny(upper, {"TS7UTI"})) {
        kind.multiCharts = true;
    }
    if (HoldsAny(upper, {"NINJATRADER"})) {
        kind.ninjaTrader = true;
    }
    return kind;
}

std::vector<std::string> HistoryClientKind::GetConnectTraces() const
{
    std::vector<std::string> lines;
    if (amiBroker) {
        lines.emplace_back("AmiBroker is connected");
    }
    if (neuroshell) {
        lines.emplace_back("Neuroshell-QCollector-MTpredictor is connected");
    }
    if (multiCharts) {
        lines.emplace_back("MultiCharts is connected");
    }
    if (ninjaTrader) {
        lines.emplace_back("NINJATRADER is connected");
    }
    return lines;
}

bool HistoryClientKind::IsMetaStock(const std::string& name)
{
    return HoldsAny(ToUpper(name), {"EQUIS", "EQDBC"});
}

bool HistoryClientKind::IsTrendClient(const std::string& name)
{
    return HoldsAny(name, {"ASCTrend", "Signal"});
}
