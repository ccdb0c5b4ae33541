#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Reads little-endian fields at fixed offsets of a byte record that came from outside. Every
// read stays within the record: a field that does not fit raises CArchiveException, and texts
// end at their NUL or at the end of their field, whichever comes first.
class CRecordView {
public:
    CRecordView(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    std::size_t GetSize() const { return m_size; }
    const std::uint8_t* GetData() const { return m_data; }

    bool Has(std::size_t offset, std::size_t count) const { return offset <= m_size && count <= m_size - offset; }

    std::uint8_t GetU8(std::size_t offset) const;
    std::uint16_t GetU16(std::size_t offset) const;
    std::uint32_t GetU32(std::size_t offset) const;

    // Whether the record holds `text` (without its NUL) at offset.
    bool HoldsText(std::size_t offset, const char* text) const;

    // The characters from offset up to the first NUL, at most maxLength of them and never past
    // the end of the record; empty when offset lies beyond it.
    std::string GetText(std::size_t offset, std::size_t maxLength) const;

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
};
