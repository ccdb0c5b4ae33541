#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

// Pairs each bid, ask and last price of a ticker with the size that TWS sends right after it,
// so that one feed record carries both. A price waits in the side's held map until its size
// comes; the pair sent last stays in the previous map, so a size that comes alone can still
// be given a price. Entries are never removed when a subscription ends: ticker ids are not
// reused within a run.
class CTickPairing {
public:
    struct PRecord {
        double price = 0.0;
        int size = 0;
    };

    // What the caller sends as one record: the tick kind and its price and size.
    struct Emit {
        int kind = 0;
        PRecord record;
    };

    // What the caller knows about the ticker's subscription.
    enum class Request { unknown, waitForSize, sendAtOnce };

    // Tick kinds as TWS numbers them.
    enum Kind : int {
        bidSize = 0, bid = 1, ask = 2, askSize = 3, last = 4, lastSize = 5,
        high = 6, low = 7, volume = 8, close = 9,
    };

    // function ("tickPrice" or "tickSize") and the text of one step taken.
    using Tracer = std::function<void(const char* function, const std::string& text)>;

    void SetTracer(Tracer tracer) { m_tracer = std::move(tracer); }

    // A price tick of any kind; the record to send now, if any.
    std::optional<Emit> OnPrice(int tickerId, int kind, double price, Request request);
    // A size tick of any kind; with rejectSingleSize a size without a held price is dropped.
    std::optional<Emit> OnSize(int tickerId, int kind, int size, bool rejectSingleSize);

    // The price waiting for its size, and the last pair sent, of a side's price kind (1, 2, 4).
    std::optional<PRecord> GetHeld(int tickerId, int priceKind) const;
    std::optional<PRecord> GetPrevious(int tickerId, int priceKind) const;

    // The side's price kind of a price or size kind of bid, ask or last; -1 for other kinds.
    static int PriceKindOf(int kind);
    // The side's size kind of a price kind (1, 2, 4); -1 for other kinds.
    static int SizeKindOf(int priceKind);
    // A price as the traces print it.
    static std::string FormatPrice(double price);

private:
    struct Side {
        std::map<int, PRecord> held;
        std::map<int, PRecord> previous;
    };

    Side* SideOf(int priceKind);
    const Side* SideOf(int priceKind) const;
    static const char* SideName(int priceKind);
    void Trace(const char* function, const std::string& text) const;

    Side m_bid;
    Side m_ask;
    Side m_last;
    Tracer m_tracer;
};
