#pragma once

#include <cstddef>
#include <cstdint>

class CArchive;

// One tick of a history answer; the reply carries it unchanged. Words are numbered by their
// 4-byte slot in the record (the double takes slots 2 and 3).
struct dbcTickHistory {
    static constexpr std::size_t kArchiveSize = 40;

    // Archive order: words 1, 5, 6, 7, 8, 9, the double, word 0, word 4.
    void Store(CArchive& ar) const;
    void Load(CArchive& ar);

    bool operator==(const dbcTickHistory&) const = default;

    std::uint32_t word0 = 0;
    std::uint32_t word1 = 0;
    double value = 0.0;
    std::uint32_t word4 = 0;
    std::uint32_t word5 = 0;
    std::uint32_t word6 = 0;
    std::uint32_t word7 = 0;
    std::uint32_t word8 = 0;
    std::uint32_t word9 = 0;
};

static_assert(dbcTickHistory::kArchiveSize == 8 * 4 + 8);
static_assert(sizeof(dbcTickHistory) == dbcTickHistory::kArchiveSize);
