#include "loader/engine/BarConverter.h"

#include "loader/records/LoaderTime.h"
#include "loader/records/SIBLoad.h"

#include <cmath>
#include <limits>

namespace {

bool AllDigits(const std::string& text, std::size_t count)
{
    if (text.size() < count) {
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
    }
    return true;
}

int Number(const std::string& text, std::size_t from, std::size_t count)
{
    int value = 0;
    for (std::size_t i = from; i < from + count; ++i) {
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

bool CBarConverter::ParseIntradayTime(const std::string& text, std::uint32_t& seconds)
{
    if (text.empty() || text.size() > 10 || !AllDigits(text, text.size())) {
        return false;
    }
    std::uint64_t value = 0;
    for (char c : text) {
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    if (value > std::numeric_limits<std::uint32_t>::max()) {
        return false;
    }
    seconds = static_cast<std::uint32_t>(value);
    return true;
}

bool CBarConverter::ParseDailyDate(const std::string& text, COleDateTime& date)
{
    if (!AllDigits(text, 8)) {
        return false;
    }
    COleDateTime day;
    if (day.SetDateTime(Number(text, 0, 4), Number(text, 4, 2), Number(text, 6, 2), 12, 0, 0) != 0) {
        return false;
    }
    date = day;
    return true;
}

bool CBarConverter::ToBarTime(const COleDateTime& date, std::uint32_t& seconds)
{
    if (!date.IsValid()) {
        return false;
    }
    const std::int64_t value = CLoaderTime::ToBarTime(date);
    if (value < 0 || value > std::numeric_limits<std::uint32_t>::max()) {
        return false;
    }
    seconds = static_cast<std::uint32_t>(value);
    return true;
}

void CBarConverter::ApplyPriceFactors(const SIBLoad& order, SIBBar& bar)
{
    double* prices[] = {&bar.open, &bar.high, &bar.low, &bar.close};
    if (order.m_multiplyPrices != 0) {
        for (double* p : prices) {
            *p *= order.m_multiplier;
        }
    }
    if (order.m_dividePrices != 0) {
        for (double* p : prices) {
            *p = order.m_divisor == 0.0 ? 0.0 : *p / order.m_divisor;
        }
    }
    if (order.m_invertPrices != 0) {
        bool anyZero = false;
        for (double* p : prices) {
            anyZero = anyZero || *p == 0.0;
        }
        for (double* p : prices) {
            *p = anyZero ? 0.0 : order.m_numerator / *p;
        }
    }
}

// A double holds the cents of a price exactly up to about 1e15; no market comes near it, and
// the platform's single floats hold it too. Beyond it a price is a fault of the feed, and a row
// of 300 digits (or "inf") would break the programs that read the file.
bool CBarConverter::PricesFit(const SIBBar& bar)
{
    for (double price : {bar.open, bar.high, bar.low, bar.close}) {
        if (!std::isfinite(price) || std::fabs(price) >= kMaxPrice) {
            return false;
        }
    }
    return true;
}

void CBarConverter::SplitIntoTicks(std::deque<SIBBar>& bars, std::uint32_t tickVol)
{
    std::deque<SIBBar> ticks;
    for (const SIBBar& bar : bars) {
        AppendTicks(bar, tickVol, ticks);
    }
    bars.swap(ticks);
}

int CBarConverter::AppendTicks(const SIBBar& bar, std::uint32_t tickVol, std::deque<SIBBar>& out)
{
    std::int32_t each = bar.volume / 4;
    std::int32_t last = each + bar.volume % 4;
    if (tickVol == 2) {
        each = each == 0 ? 1 : each;
        last = last == 0 ? 1 : last;
    }
    const struct {
        double price;
        std::int32_t volume;
    } ticks[] = {{bar.open, each}, {bar.high, each}, {bar.low, each}, {bar.close, last}};
    int appended = 0;
    for (const auto& tick : ticks) {
        if (tick.volume == 0 && tickVol != 0) {
            continue;
        }
        out.push_back(SIBBar{bar.time, tick.price, tick.price, tick.price, tick.price, tick.volume});
        ++appended;
    }
    return appended;
}
