#pragma once

// Fakes and builders shared by the history protocol tests.
#include "framework/afx/OleDateTime.h"
#include "server/COMMON FILES/INTERFACE/RUV/history/HistoryBlockPacker.h"
#include "server/COMMON FILES/INTERFACE/RUV/history/HistoryClientSink.h"
#include "server/COMMON FILES/INTERFACE/RUV/history/HistoryTrace.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace history_test {

using Bytes = std::vector<std::uint8_t>;

// What was sent to the client and posted to the main window. From send number `failFrom` on
// (0-based) every send fails with error 10054.
class RecordingSink : public IHistoryClientSink {
public:
    struct Post {
        std::uint32_t code;
        Bytes raw;
    };

    int SendToThisClient(const std::uint8_t* data, std::size_t length) override
    {
        if (attempts++ >= failFrom) {
            return 10054;
        }
        sent.emplace_back(data, data + length);
        return 0;
    }
    void PostToMainWindow(std::uint32_t code, const std::uint8_t* data, std::size_t length) override
    {
        posts.push_back(Post{code, Bytes(data, data + length)});
    }

    Bytes AllSent() const
    {
        Bytes all;
        for (const Bytes& part : sent) {
            all.insert(all.end(), part.begin(), part.end());
        }
        return all;
    }

    std::vector<Bytes> sent;
    std::vector<Post> posts;
    std::size_t attempts = 0;
    std::size_t failFrom = static_cast<std::size_t>(-1);
};

class RecordingTrace : public IHistoryTrace {
public:
    void Trace(const char*, const char*, const std::string& text) override { lines.push_back(text); }
    void Log(const std::string& text) override { logs.push_back(text); }

    bool HasLine(const std::string& text) const
    {
        for (const std::string& line : lines) {
            if (line == text) {
                return true;
            }
        }
        return false;
    }

    std::vector<std::string> lines;
    std::vector<std::string> logs;
};

// Keeps every block it is handed, so tests see what a reply would carry once packed.
class RecordingPacker : public CHistoryBlockPacker {
public:
    struct Block {
        Bytes data;
        bool writeSize;
    };
    std::vector<std::uint8_t> PackBlock(const std::uint8_t* data, std::size_t size, bool writeSize) override
    {
        blocks.push_back(Block{Bytes(data, data + size), writeSize});
        return {};
    }
    std::vector<Block> blocks;
};

// A record written field by field, by hand.
class Fixture {
public:
    explicit Fixture(std::size_t size) : bytes(size, 0) {}

    Fixture& U32(std::size_t offset, std::uint32_t value)
    {
        for (int i = 0; i < 4; ++i) {
            bytes.at(offset + i) = static_cast<std::uint8_t>(value >> (8 * i));
        }
        return *this;
    }
    Fixture& I32(std::size_t offset, std::int32_t value) { return U32(offset, static_cast<std::uint32_t>(value)); }
    Fixture& U16(std::size_t offset, std::uint16_t value)
    {
        bytes.at(offset) = static_cast<std::uint8_t>(value);
        bytes.at(offset + 1) = static_cast<std::uint8_t>(value >> 8);
        return *this;
    }
    Fixture& F64(std::size_t offset, double value)
    {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        for (int i = 0; i < 8; ++i) {
            bytes.at(offset + i) = static_cast<std::uint8_t>(bits >> (8 * i));
        }
        return *this;
    }
    // The characters only, no NUL.
    Fixture& Text(std::size_t offset, const std::string& text)
    {
        for (std::size_t i = 0; i < text.size(); ++i) {
            bytes.at(offset + i) = static_cast<std::uint8_t>(text[i]);
        }
        return *this;
    }
    Fixture& Raw(std::size_t offset, std::initializer_list<std::uint8_t> raw)
    {
        std::size_t i = offset;
        for (std::uint8_t b : raw) {
            bytes.at(i++) = b;
        }
        return *this;
    }

    Bytes bytes;
};

inline std::uint32_t U32At(const Bytes& bytes, std::size_t offset)
{
    return static_cast<std::uint32_t>(bytes.at(offset)) | static_cast<std::uint32_t>(bytes.at(offset + 1)) << 8 |
           static_cast<std::uint32_t>(bytes.at(offset + 2)) << 16 | static_cast<std::uint32_t>(bytes.at(offset + 3)) << 24;
}

inline double F64At(const Bytes& bytes, std::size_t offset)
{
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) {
        bits |= static_cast<std::uint64_t>(bytes.at(offset + i)) << (8 * i);
    }
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

inline Bytes Join(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

inline Bytes Slice(const Bytes& bytes, std::size_t from, std::size_t count)
{
    return Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(from),
                 bytes.begin() + static_cast<std::ptrdiff_t>(from + count));
}

// Request times read as UTC, so tests do not depend on the machine's zone.
inline bool UtcLocal(std::int64_t seconds, COleDateTime& local)
{
    if (seconds < 0) {
        return false;
    }
    local = COleDateTime::FromUnixSeconds(seconds);
    return local.IsValid();
}

// A date to the second, for comparing dates reached by different arithmetic.
inline std::string At(const COleDateTime& date)
{
    return date.Format("%Y-%m-%d %H:%M:%S");
}

inline std::string At(double days)
{
    return At(COleDateTime(days));
}

inline std::uint32_t UnixSeconds(int year, int month, int day, int hour, int minute, int second)
{
    return static_cast<std::uint32_t>(COleDateTime(year, month, day, hour, minute, second).GetUnixSeconds());
}

}  // namespace history_test
