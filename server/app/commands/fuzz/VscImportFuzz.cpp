// The .vsc reader takes a file the user picks: any bytes give records or "damaged", never a
// read past the end or an allocation by an unchecked count.
#include "server/app/commands/VscImport.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::uint8_t> bytes(data, data + size);
    (void)CVscImport::Parse(bytes);
    return 0;
}
