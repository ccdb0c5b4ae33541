#include "neighbours/tws-simulator/SimPacing.h"

#include <algorithm>
#include <cmath>

namespace {

// Fields are joined with a byte no request field carries, so two requests cannot give the same key.
constexpr char kSeparator = '\x1f';

std::string ContractKey(const SimContract& c)
{
    std::string key;
    for (const std::string* part : {&c.symbol, &c.secType, &c.expiry, &c.right, &c.multiplier, &c.primaryExchange,
                                    &c.currency, &c.localSymbol, &c.tradingClass}) {
        key += *part;
        key += kSeparator;
    }
    return key + std::to_string(c.conId) + kSeparator + std::to_string(c.strike) + kSeparator;
}

}  // namespace

std::int64_t CSimPacing::Scaled(std::int64_t ms) const
{
    return std::max<std::int64_t>(1, std::llround(static_cast<double>(ms) * m_options.scale));
}

std::string CSimPacing::Series(const SimRequest& request)
{
    return ContractKey(request.contract) + request.contract.exchange + kSeparator + request.whatToShow;
}

std::string CSimPacing::Identity(const SimRequest& request)
{
    return Series(request) + kSeparator + request.endDateTime + kSeparator + request.duration + kSeparator +
           request.barSize + kSeparator + std::to_string(request.useRTH) + kSeparator +
           std::to_string(request.formatDate) + kSeparator + (request.contract.includeExpired ? "1" : "0");
}

void CSimPacing::Forget(std::int64_t nowMs)
{
    const std::int64_t window = Scaled(kWindowMs);
    while (!m_recent.empty() && nowMs - m_recent.front().at >= window) {
        m_recent.pop_front();
    }
}

bool CSimPacing::Violates(const Entry& entry) const
{
    const std::int64_t identical = Scaled(kIdenticalMs);
    const std::int64_t burst = Scaled(kBurstMs);
    int inWindow = entry.weight;
    int inBurst = entry.weight;
    for (const Entry& earlier : m_recent) {
        const std::int64_t age = entry.at - earlier.at;
        if (age < identical && earlier.identity == entry.identity) {
            return true;
        }
        if (age < burst && earlier.series == entry.series) {
            inBurst += earlier.weight;
        }
        inWindow += earlier.weight;
    }
    return inBurst > kBurstLimit || inWindow > kWindowLimit;
}

bool CSimPacing::Admit(const SimRequest& request, std::int64_t nowMs)
{
    if (!m_options.enforce) {
        ++m_served;
        return true;
    }
    Forget(nowMs);
    Entry entry{nowMs, Identity(request), Series(request), request.whatToShow == "BID_ASK" ? 2 : 1};
    if (Violates(entry)) {
        ++m_violations;
        return false;
    }
    m_recent.push_back(std::move(entry));
    ++m_served;
    return true;
}
