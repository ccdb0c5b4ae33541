// Cache files and result files are read back from disk, where anything may have been left:
// reading them must end in records or an error, and a record read must save and read back
// to itself.
#include "lookup/records/TIbContract.h"

#include "framework/vcl/Exception.h"
#include "framework/vcl/TMemoryStream.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TMemoryStream stream(std::string(reinterpret_cast<const char*>(data), size));
    while (stream.Position() < stream.Size() - 10) {
        TIbContract c;
        try {
            c.LoadFromStream(stream);
        } catch (const Exception&) {
            return 0;
        }
        TMemoryStream again(c.ToStreamBytes());
        TIbContract back = TIbContract::Create(again);
        if (back.ToStreamBytes() != c.ToStreamBytes()) {
            std::abort();
        }
    }
    return 0;
}
