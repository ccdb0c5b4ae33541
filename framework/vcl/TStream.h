#pragma once

#include <cstdint>

// A sequence of bytes with a position, read and written a block at a time. The position may
// move past the end; reading there gives nothing.
class TStream {
public:
    virtual ~TStream() = default;

    // Bytes actually read (0 at or past the end).
    virtual std::int64_t Read(void* buffer, std::int64_t count) = 0;
    virtual std::int64_t Write(const void* buffer, std::int64_t count) = 0;

    virtual std::int64_t Size() const = 0;
    std::int64_t Position() const { return FPosition; }
    void SetPosition(std::int64_t position) { FPosition = position < 0 ? 0 : position; }
    void Seek(std::int64_t offset) { SetPosition(FPosition + offset); }

protected:
    std::int64_t FPosition = 0;
};
