#pragma once

#include "framework/afx/ArchiveException.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

class COleDateTime;

// The byte stream every persistent and channel record is written to: little-endian scalars,
// archive strings (a length byte below 255; else 0xFF and a 16-bit length; from 0xFFFE
// characters on 0xFF, 0xFFFF and a 32-bit length; then the characters, no terminator) and
// OLE dates (u32 status, then the f64 day count).
//
// Three forms: a writer into a growing buffer, a writer into a fixed buffer that throws
// instead of overrunning, and a reader over a byte range that throws on a short read and
// never allocates by a length it has not checked against what remains.
class CArchive {
public:
    enum Mode { store, load };

    // Storing into a growing buffer.
    CArchive();
    // Storing into a fixed buffer of `capacity` bytes.
    CArchive(Mode mode, std::uint8_t* buffer, std::size_t capacity);
    // Loading from `size` bytes at `data`; the bytes must outlive the archive.
    CArchive(const std::uint8_t* data, std::size_t size);

    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsStoring() const { return m_storing; }
    bool IsLoading() const { return !m_storing; }

    // Bytes written so far, or bytes consumed so far when loading.
    std::size_t GetPosition() const { return m_position; }
    // Bytes left to read (loading) or room left in a fixed buffer (storing).
    std::size_t GetRemaining() const;
    // The written bytes of a growing or fixed writer.
    const std::uint8_t* GetData() const;
    // The written bytes of a growing writer.
    const std::vector<std::uint8_t>& GetBuffer() const { return m_growing; }

    void Write(const void* bytes, std::size_t count);
    void Read(void* bytes, std::size_t count);

    template <class T>
        requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
    CArchive& operator<<(T value)
    {
        std::uint8_t bytes[sizeof(T)];
        using U = std::make_unsigned_t<T>;
        U u = static_cast<U>(value);
        for (std::size_t i = 0; i < sizeof(T); ++i) {
            bytes[i] = static_cast<std::uint8_t>(u >> (8 * i));
        }
        Write(bytes, sizeof(T));
        return *this;
    }

    template <class T>
        requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
    CArchive& operator>>(T& value)
    {
        std::uint8_t bytes[sizeof(T)];
        Read(bytes, sizeof(T));
        using U = std::make_unsigned_t<T>;
        U u = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i) {
            u = static_cast<U>(u | (static_cast<U>(bytes[i]) << (8 * i)));
        }
        value = static_cast<T>(u);
        return *this;
    }

    CArchive& operator<<(float value);
    CArchive& operator>>(float& value);
    CArchive& operator<<(double value);
    CArchive& operator>>(double& value);
    CArchive& operator<<(const std::string& value);
    CArchive& operator<<(const char* value);
    CArchive& operator>>(std::string& value);
    CArchive& operator<<(const COleDateTime& value);
    CArchive& operator>>(COleDateTime& value);

    // Reads an archive string and rejects it when it is longer than maxLength characters.
    std::string ReadString(std::size_t maxLength);

private:
    std::size_t ReadStringLength();

    bool m_storing;
    std::vector<std::uint8_t> m_growing;
    std::uint8_t* m_fixed = nullptr;
    const std::uint8_t* m_source = nullptr;
    std::size_t m_capacity = 0;
    std::size_t m_position = 0;
};
