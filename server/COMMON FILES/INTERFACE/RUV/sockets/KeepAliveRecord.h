#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The 32-byte record the history ports send to every authorised client to keep quiet
// connections open.
class CKeepAliveRecord {
public:
    static constexpr std::size_t kSize = 32;
    static constexpr std::uint32_t kRecordType = 100000003;

    using Bytes = std::array<std::uint8_t, kSize>;

    static Bytes Build();
};
