#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Walks NUL-terminated fields in a byte range. Numbers are read leniently: the simulator
// checks what it needs and keeps every field as text in its record.
class CSimFieldCursor {
public:
    CSimFieldCursor(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    // The next field; CSimIncomplete when its NUL is not there.
    std::string Next();
    // The next field as an integer; sets the bad flag when it is not one (empty reads as 0).
    long long NextInt();
    double NextDouble();

    bool AtEnd() const { return m_position >= m_size; }
    std::size_t GetPosition() const { return m_position; }
    bool HasBadNumber() const { return m_bad; }
    const std::vector<std::string>& GetTaken() const { return m_taken; }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_position = 0;
    bool m_bad = false;
    std::vector<std::string> m_taken;
};
