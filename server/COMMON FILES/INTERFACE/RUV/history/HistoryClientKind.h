#pragma once

#include <string>
#include <vector>

// What a history client's name says about it: how its request times are shifted and cut, and
// in which order its replies go. Decided once, from the name in its authorisation record.
struct HistoryClientKind {
    // Add the machine zone's bias to request start times.
    bool startTimeShift = false;
    // Add the bias to request end times; daily end times become 19:59:59.
    bool endTimeShift = false;
    // Add the bias to tick request end times.
    bool tickEndTimeShift = false;
    // Tick requests span at most five days.
    bool fiveDayFrame = false;
    bool neuroshell = false;
    bool multiCharts = false;
    bool ninjaTrader = false;
    bool amiBroker = false;

    // By the upper-cased name.
    static HistoryClientKind FromName(const std::string& name);
    // The trace lines that announce the kinds found ("AmiBroker is connected", ...).
    std::vector<std::string> GetConnectTraces() const;

    // Marks set on each request: MetaStock by the upper-cased name ("EQUIS", "EQDBC"), the
    // trend mark by the name as sent ("ASCTrend", "Signal").
    static bool IsMetaStock(const std::string& name);
    static bool IsTrendClient(const std::string& name);

    // Reply order: ticks reversed for these clients; bar blocks taken from the end for
    // Neuroshell clients.
    bool WantsTicksReversed() const { return multiCharts || amiBroker || ninjaTrader; }

    bool operator==(const HistoryClientKind&) const = default;
};
