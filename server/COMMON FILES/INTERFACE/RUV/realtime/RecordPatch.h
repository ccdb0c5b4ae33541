#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Writes little-endian fields at fixed offsets of a byte record, for the fields that are
// changed in place after a record was built (stamps, echo words, kind codes). A field that does
// not fit the record raises CArchiveException instead of writing past it.
class CRecordPatch {
public:
    CRecordPatch(std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    void PutU8(std::size_t offset, std::uint8_t value);
    void PutU16(std::size_t offset, std::uint16_t value);
    void PutU32(std::size_t offset, std::uint32_t value);
    void PutBytes(std::size_t offset, const void* bytes, std::size_t count);
    // The text and its NUL.
    void PutText(std::size_t offset, const std::string& text);

private:
    std::uint8_t* m_data;
    std::size_t m_size;
};
