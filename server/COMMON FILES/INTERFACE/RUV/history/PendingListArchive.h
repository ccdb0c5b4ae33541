#pragma once

#include "framework/afx/Archive.h"

#include <cstdint>
#include <utility>

// The archive form of a history thread's pending list (of pendingTickRequest,
// pendingDailyRequest or pendingRealTimeRequest): the element count as a 16-bit word, or
// 0xFFFF and a 32-bit count from 0xFFFF elements on, then each element's raw form
// (Element::kRawSize bytes).
namespace pending_list_archive {

inline constexpr std::uint16_t kLongCount = 0xFFFF;

template <class List>
void Store(CArchive& ar, const List& list)
{
    const auto count = static_cast<std::uint32_t>(list.size());
    if (count < kLongCount) {
        ar << static_cast<std::uint16_t>(count);
    } else {
        ar << kLongCount << count;
    }
    for (const auto& element : list) {
        element.WriteRaw(ar);
    }
}

// Replaces list by the elements read. False, with list unchanged, when the archive ends early
// or its count promises more elements than the bytes left hold: a damaged count allocates
// nothing.
template <class List>
bool Load(CArchive& ar, List& list)
{
    using Element = typename List::value_type;
    try {
        std::uint16_t shortCount = 0;
        ar >> shortCount;
        std::uint32_t count = shortCount;
        if (shortCount == kLongCount) {
            ar >> count;
        }
        if (count > ar.GetRemaining() / Element::kRawSize) {
            return false;
        }
        List loaded;
        for (std::uint32_t i = 0; i < count; ++i) {
            Element element;
            element.ReadRaw(ar);
            loaded.push_back(std::move(element));
        }
        list = std::move(loaded);
    } catch (const CArchiveException&) {
        return false;
    }
    return true;
}

}  // namespace pending_list_archive
