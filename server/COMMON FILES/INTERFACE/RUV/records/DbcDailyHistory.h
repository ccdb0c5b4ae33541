#pragma once

#include <cstddef>
#include <cstdint>

class CArchive;

// One daily bar of a history answer.
struct dbcDailyHistory {
    static constexpr std::size_t kArchiveSize = 32;

    // Written and read in the order of the members.
    void Store(CArchive& ar) const;
    void Load(CArchive& ar);

    bool operator==(const dbcDailyHistory&) const = default;

    double date = 0.0;  // OLE date of the day
    std::int32_t openInterest = 0;
    float high = 0.0f;
    float low = 0.0f;
    float open = 0.0f;
    float close = 0.0f;
    std::uint32_t volume = 0;
};

static_assert(dbcDailyHistory::kArchiveSize == 8 + 4 + 4 * 4 + 4);
static_assert(sizeof(dbcDailyHistory) == dbcDailyHistory::kArchiveSize);
