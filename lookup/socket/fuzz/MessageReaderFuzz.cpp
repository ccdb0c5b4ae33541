// Whatever TWS or something posing as it sends, the reader must end each message or raise an
// error, and never read past the bytes it was given.
#include "lookup/socket/TIbMessageReader.h"

#include "framework/vcl/Exception.h"
#include "lookup/socket/TIbByteSource.h"

#include <cstdint>
#include <string>

namespace {

class BufferSource : public TIbByteSource {
public:
    BufferSource(const std::uint8_t* data, std::size_t size) : FData(data), FSize(size) {}
    bool ReadByte(char& c) override
    {
        if (FPos >= FSize) {
            return false;
        }
        c = static_cast<char>(FData[FPos++]);
        return true;
    }
    std::size_t Left() const { return FSize - FPos; }

private:
    const std::uint8_t* FData;
    std::size_t FSize;
    std::size_t FPos = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    // The first byte picks the server version, which changes what some messages hold.
    BufferSource source(data + 1, size - 1);
    TIbMessageReader reader(source, data[0] % 32, [](const std::string&) {});
    try {
        while (source.Left() > 0) {
            reader.ProcessMessage();
        }
    } catch (const Exception&) {
    }
    return 0;
}
