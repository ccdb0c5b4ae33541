#pragma once

#include <cstddef>
#include <cstdint>

class CArchive;

// One intraday bar of a history answer; the reply carries it unchanged.
struct dbcBarHistory {
    static constexpr std::size_t kArchiveSize = 56;

    // Written and read in the order of the members.
    void Store(CArchive& ar) const;
    void Load(CArchive& ar);

    bool operator==(const dbcBarHistory&) const = default;

    // Seconds since 1 January 1970; a negative time marks a bar the reply removes.
    std::int32_t time = 0;
    std::uint32_t word1 = 0;
    std::uint32_t word2 = 0;
    std::uint32_t word3 = 0;
    double values[4] = {0.0, 0.0, 0.0, 0.0};
    std::uint32_t word12 = 0;
    std::uint32_t word13 = 0;
};

static_assert(dbcBarHistory::kArchiveSize == 4 * 4 + 4 * 8 + 2 * 4);
static_assert(sizeof(dbcBarHistory) == dbcBarHistory::kArchiveSize);
