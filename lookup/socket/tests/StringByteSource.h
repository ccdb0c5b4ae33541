#pragma once

#include "lookup/socket/TIbByteSource.h"

#include <string>

// Bytes of a test, handed out one at a time as the socket would.
class StringByteSource : public TIbByteSource {
public:
    explicit StringByteSource(std::string bytes) : FBytes(std::move(bytes)) {}
    bool ReadByte(char& c) override
    {
        if (FPos >= FBytes.size()) {
            return false;
        }
        c = FBytes[FPos++];
        return true;
    }
    std::size_t Left() const { return FBytes.size() - FPos; }

private:
    std::string FBytes;
    std::size_t FPos = 0;
};

// Fields joined as on the wire: each followed by one NUL.
inline std::string Wire(std::initializer_list<std::string> fields)
{
    std::string bytes;
    for (const std::string& f : fields) {
        bytes += f;
        bytes += '\0';
    }
    return bytes;
}
