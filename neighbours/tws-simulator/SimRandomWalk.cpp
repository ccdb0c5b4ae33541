#include "neighbours/tws-simulator/SimRandomWalk.h"

#include "neighbours/tws-simulator/SimStamp.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kTick = 0.01;

// Kinds of TWS ticks.
constexpr int kBidSize = 0, kBid = 1, kAsk = 2, kAskSize = 3, kLast = 4, kHigh = 6, kLow = 7, kVolume = 8,
              kClose = 9, kOpen = 14;

SimTick Price(int kind, double price, long long size = 0)
{
    return SimTick{kind, true, price, size};
}

SimTick Size(int kind, long long size)
{
    return SimTick{kind, false, 0.0, size};
}

}  // namespace

CSimRandomWalk::CSimRandomWalk(const std::string& symbol) : m_random(CSimRandom::Hash(symbol))
{
    const double base = BasePrice(symbol);
    m_close = base;
    m_last = base;
    m_bid = Round(base - kTick);
    m_ask = Round(base + kTick);
    m_high = Round(base * 1.01);
    m_low = Round(base * 0.99);
}

double CSimRandomWalk::BasePrice(const std::string& symbol)
{
    return Round(10.0 + static_cast<double>(CSimRandom::Hash(symbol) % 49000) / 100.0);
}

double CSimRandomWalk::Round(double price)
{
    // Whole cents, as the nearest double to them (multiplying back by 0.01 would not be).
    return std::max(kTick, std::round(price * 100.0) / 100.0);
}

std::vector<SimTick> CSimRandomWalk::Start()
{
    return {Price(kClose, m_close), Price(kOpen, m_close),           Price(kHigh, m_high),
            Price(kLow, m_low),     Price(kBid, m_bid, 100 * m_random.NextInRange(1, 9)),
            Price(kAsk, m_ask, 100 * m_random.NextInRange(1, 9)),    Price(kLast, m_last, 100),
            Size(kVolume, m_volume)};
}

std::vector<SimTick> CSimRandomWalk::Step()
{
    std::vector<SimTick> ticks;
    const double r = m_random.NextUnit();
    const double move = kTick * static_cast<double>(m_random.NextInRange(-2, 2));
    if (r < 0.35) {
        m_bid = Round(std::min(m_bid + move, m_ask - kTick));
        ticks.push_back(Price(kBid, m_bid, 100 * m_random.NextInRange(1, 9)));
    } else if (r < 0.70) {
        m_ask = Round(std::max(m_ask + move, m_bid + kTick));
        ticks.push_back(Price(kAsk, m_ask, 100 * m_random.NextInRange(1, 9)));
    } else if (r < 0.85) {
        Trade(ticks);
    } else {
        ticks.push_back(Size(r < 0.925 ? kBidSize : kAskSize, 100 * m_random.NextInRange(1, 9)));
    }
    return ticks;
}

std::vector<SimTick> CSimRandomWalk::StampedStep()
{
    return {Price(kLast, CSimStamp::SequencePrice(m_stampedSteps++), CSimStamp::NowMicroseconds())};
}

void CSimRandomWalk::Trade(std::vector<SimTick>& ticks)
{
    m_last = m_random.NextUnit() < 0.5 ? m_bid : m_ask;
    const long long size = 100 * m_random.NextInRange(1, 5);
    m_volume += size / 100;  // TWS counts US stock volume in lots of 100
    ticks.push_back(Price(kLast, m_last, size));
    ticks.push_back(Size(kVolume, m_volume));
    if (m_last > m_high) {
        m_high = m_last;
        ticks.push_back(Price(kHigh, m_high));
    }
    if (m_last < m_low) {
        m_low = m_last;
        ticks.push_back(Price(kLow, m_low));
    }
}
