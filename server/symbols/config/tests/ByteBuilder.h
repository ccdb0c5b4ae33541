#pragma once

#include <bit>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// Builds archive bytes by hand, field by field, so stored forms are checked against an
// independent picture of the format rather than against the code that writes it.
class ByteBuilder {
public:
    ByteBuilder& U8(std::uint8_t value)
    {
        bytes.push_back(value);
        return *this;
    }

    ByteBuilder& U16(std::uint16_t value)
    {
        return Little(value, 2);
    }

    ByteBuilder& U32(std::uint32_t value)
    {
        return Little(value, 4);
    }

    ByteBuilder& F64(double value)
    {
        return Little(std::bit_cast<std::uint64_t>(value), 8);
    }

    // A short archive string: one length byte, then the characters.
    ByteBuilder& Str(const std::string& text)
    {
        if (text.size() >= 0xFF) {
            throw std::logic_error("fixture strings are short");
        }
        U8(static_cast<std::uint8_t>(text.size()));
        bytes.insert(bytes.end(), text.begin(), text.end());
        return *this;
    }

    // An OLE date: u32 status, then the day count.
    ByteBuilder& Date(std::uint32_t status, double days)
    {
        return U32(status).F64(days);
    }

    std::size_t Size() const { return bytes.size(); }

    std::vector<std::uint8_t> bytes;

private:
    ByteBuilder& Little(std::uint64_t value, int width)
    {
        for (int i = 0; i < width; ++i) {
            bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
        }
        return *this;
    }
};
