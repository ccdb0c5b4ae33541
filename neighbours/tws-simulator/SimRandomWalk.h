#pragma once

#include "neighbours/tws-simulator/SimRandom.h"
#include "neighbours/tws-simulator/SimTick.h"

#include <string>
#include <vector>

// The market of one subscribed contract when no script says otherwise: a random walk of bid,
// ask and trades around a price taken from the symbol, with sizes, volume, day high and low
// and the previous close. The same symbol always walks the same way.
class CSimRandomWalk {
public:
    explicit CSimRandomWalk(const std::string& symbol);

    // What TWS sends when a subscription starts: close, open, high, low, bid, ask, last, volume.
    std::vector<SimTick> Start();
    // One change of the market.
    std::vector<SimTick> Step();
    // One trade instead, stamped for benchmarks (CSimStamp): the last price counts the steps,
    // the size is the send time.
    std::vector<SimTick> StampedStep();

    static double BasePrice(const std::string& symbol);

private:
    void Trade(std::vector<SimTick>& ticks);
    static double Round(double price);

    CSimRandom m_random;
    double m_bid;
    double m_ask;
    double m_last;
    double m_high;
    double m_low;
    double m_close;
    long long m_volume = 0;
    long long m_stampedSteps = 0;
};
