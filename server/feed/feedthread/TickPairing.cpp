#include "server/feed/feedthread/TickPairing.h"

#include <cstdio>

std::optional<CTickPairing::Emit> CTickPairing::OnPrice(int tickerId, int kind, double price, Request request)
{
    if (kind == high || kind == low || kind == close) {
        return Emit{kind, {price, 0}};
    }
    Side* side = SideOf(kind);
    if (side == nullptr) {
        return std::nullopt;
    }
    const std::string name = SideName(kind);
    // TWS sends -1 for a bid or ask that is not there; a last price has no such meaning.
    if ((kind == bid || kind == ask) && price <= -1.0) {
        Trace("tickPrice", std::string(kind == bid ? "Negative Bid received: " : "Negative Ask received: ") +
                               FormatPrice(price));
        return std::nullopt;
    }
    const auto held = side->held.find(tickerId);
    if (held != side->held.end()) {
        // The held price never got its size: it goes out alone, and the new one waits.
        const Emit emit{kind, held->second};
        side->previous[tickerId] = held->second;
        held->second = PRecord{price, 0};
        // The bid form names the ask, as it always has in the trace.
        Trace("tickPrice", "Stored (suspended) " + name + " found and sent out. Current " +
                               (kind == last ? "last" : "ask") + " stored");
        return emit;
    }
    if (request == Request::sendAtOnce) {
        Trace("tickPrice", "Don't wait for volume option found. Processing data.");
        return Emit{kind, {price, 0}};
    }
    if (request == Request::unknown) {
        Trace("tickPrice", "Request has not been found.");
    }
    side->held[tickerId] = PRecord{price, 0};
    Trace("tickPrice", "Storing " + name + " to wait for volume.");
    return std::nullopt;
}

std::optional<CTickPairing::Emit> CTickPairing::OnSize(int tickerId, int kind, int size, bool rejectSingleSize)
{
    if (kind == volume) {
        return Emit{volume, {0.0, size}};
    }
    if (kind != bidSize && kind != askSize && kind != lastSize) {
        return std::nullopt;
    }
    const int priceKind = PriceKindOf(kind);
    Side* side = SideOf(priceKind);
    const std::string name = SideName(priceKind);
    const auto held = side->held.find(tickerId);
    if (held != side->held.end()) {
        PRecord record = held->second;
        record.size = size;
        side->previous[tickerId] = record;
        side->held.erase(held);
        Trace("tickSize", "Current " + name + " found. Processing data");
        return Emit{priceKind, record};
    }
    const auto previous = side->previous.find(tickerId);
    if (previous == side->previous.end()) {
        Trace("tickSize", "No stored " + name + " found");
        return std::nullopt;
    }
    if (rejectSingleSize) {
        Trace("tickSize", "Rejected single size per options");
        return std::nullopt;
    }
    Trace("tickSize", "Previous " + name + " found. Processing data");
    return Emit{priceKind, {previous->second.price, size}};
}

std::optional<CTickPairing::PRecord> CTickPairing::GetHeld(int tickerId, int priceKind) const
{
    const Side* side = SideOf(priceKind);
    if (side == nullptr) {
        return std::nullopt;
    }
    const auto found = side->held.find(tickerId);
    return found == side->held.end() ? std::nullopt : std::optional<PRecord>(found->second);
}

std::optional<CTickPairing::PRecord> CTickPairing::GetPrevious(int tickerId, int priceKind) const
{
    const Side* side = SideOf(priceKind);
    if (side == nullptr) {
        return std::nullopt;
    }
    const auto found = side->previous.find(tickerId);
    return found == side->previous.end() ? std::nullopt : std::optional<PRecord>(found->second);
}

int CTickPairing::PriceKindOf(int kind)
{
    switch (kind) {
    case bid: case bidSize: return bid;
    case ask: case askSize: return ask;
    case last: case lastSize: return last;
    default: return -1;
    }
}

int CTickPairing::SizeKindOf(int priceKind)
{
    switch (priceKind) {
    case bid: return bidSize;
    case ask: return askSize;
    case last: return lastSize;
    default: return -1;
    }
}

CTickPairing::Side* CTickPairing::SideOf(int priceKind)
{
    return const_cast<Side*>(static_cast<const CTickPairing*>(this)->SideOf(priceKind));
}

const CTickPairing::Side* CTickPairing::SideOf(int priceKind) const
{
    switch (priceKind) {
    case bid: return &m_bid;
    case ask: return &m_ask;
    case last: return &m_last;
    default: return nullptr;
    }
}

std::string CTickPairing::FormatPrice(double price)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.6f", price);
    return text;
}

const char* CTickPairing::SideName(int priceKind)
{
    return priceKind == bid ? "bid" : priceKind == ask ? "ask" : "last";
}

void CTickPairing::Trace(const char* function, const std::string& text) const
{
    if (m_tracer) {
        m_tracer(function, text);
    }
}
