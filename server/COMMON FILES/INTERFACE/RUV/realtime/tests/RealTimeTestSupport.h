#pragma once

// Fakes and builders shared by the real-time protocol tests.
#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeClientSink.h"
#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeFrame.h"
#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeTrace.h"

#include <cstdint>
#include <string>
#include <vector>

namespace rt_test {

using Bytes = std::vector<std::uint8_t>;

// What parsing sent back to the client.
class RecordingSink : public IRealTimeClientSink {
public:
    void SendToThisClient(const std::uint8_t* data, std::size_t length) override
    {
        sent.emplace_back(data, data + length);
    }
    void SendStatusFrameToThisClient() override { ++statusRequests; }

    std::vector<Bytes> sent;
    int statusRequests = 0;
};

class RecordingTrace : public IRealTimeTrace {
public:
    struct Line {
        std::string className;
        std::string functionName;
        std::string text;
    };
    void Trace(const char* className, const char* functionName, const std::string& text) override
    {
        lines.push_back(Line{className, functionName, text});
    }
    int Count(const std::string& text) const
    {
        int count = 0;
        for (const Line& line : lines) {
            count += line.text == text ? 1 : 0;
        }
        return count;
    }

    std::vector<Line> lines;
};

// A client frame of the given total length: the text, its NUL and zeros up to the length.
inline Bytes ClientFrame(std::uint32_t command, const std::string& text, std::size_t length = 0)
{
    Bytes frame = CRealTimeFrame::BuildClientFrame(command, text, 0);
    if (length > frame.size()) {
        frame.resize(length, 0);
        frame[8] = static_cast<std::uint8_t>(length);
        frame[9] = static_cast<std::uint8_t>(length >> 8);
    }
    return frame;
}

inline Bytes Join(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

inline std::uint32_t U32At(const Bytes& bytes, std::size_t offset)
{
    return static_cast<std::uint32_t>(bytes.at(offset)) | static_cast<std::uint32_t>(bytes.at(offset + 1)) << 8 |
           static_cast<std::uint32_t>(bytes.at(offset + 2)) << 16 | static_cast<std::uint32_t>(bytes.at(offset + 3)) << 24;
}

inline std::uint16_t U16At(const Bytes& bytes, std::size_t offset)
{
    return static_cast<std::uint16_t>(bytes.at(offset) | bytes.at(offset + 1) << 8);
}

}  // namespace rt_test
