#pragma once

#include "framework/afx/Archive.h"

#include <cstdint>
#include <string>

// A small record for channel tests: a sequence number and a text of any length.
struct ChannelTestRecord {
    static constexpr std::size_t kChannelObjectSize = 112;

    std::uint32_t sequence = 0;
    std::string text;

    int GetArchiveSize() const { return static_cast<int>(4 + 5 + text.size()); }
    void Serialize(CArchive& ar)
    {
        if (ar.IsStoring()) {
            ar << sequence << text;
        } else {
            ar >> sequence >> text;
        }
    }
};
