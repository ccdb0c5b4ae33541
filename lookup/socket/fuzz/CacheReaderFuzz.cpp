// A cache file may hold anything a crash or another program left there: reading it gives its
// contracts, or deletes it and gives nothing.
#include "lookup/socket/TIbSymbolCache.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("lookup_cache_fuzz_" + std::to_string(getpid()));
    static const TIbSymbolCache cache = [] {
        TIbSymbolCache c(folder);
        c.CreateFolder();
        return c;
    }();
    const std::filesystem::path file = *cache.FileName("AAPL", "STK");
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const auto contracts = cache.ReadFresh("AAPL", "STK", TIbSymbolCache::Clock::now());
    if (!contracts && size > 10 && std::filesystem::exists(file)) {
        std::abort();  // a damaged file must be gone
    }
    std::string again;
    for (const TIbContract& c : contracts ? *contracts : std::vector<TIbContract>{}) {
        again += c.ToStreamBytes();
    }
    if (contracts && !cache.Write("AAPL", "STK", again)) {
        std::abort();
    }
    return 0;
}
