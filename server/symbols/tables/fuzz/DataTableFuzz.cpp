// Reads arbitrary bytes as each of the four data-file tables: no input may crash, hang or
// allocate by a count or length it has not checked against the bytes that follow.

#include "server/symbols/tables/BrackenfoldArrayTemplate.h"
#include "server/symbols/config/CollectionTemplate.h"
#include "server/symbols/tables/Exchange.h"
#include "server/symbols/tables/SymbolCategory.h"
#include "server/symbols/tables/VendorCategory.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

template <class T>
void ReadAs(const std::uint8_t* data, std::size_t size)
{
    std::vector<T> items;
    brackenfold::LoadRecords(data, size, items);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ReadAs<CExchange>(data, size);
    ReadAs<CVendorCategory>(data, size);
    ReadAs<CSymbolCategory>(data, size);
    ReadAs<CCollectionTemplate>(data, size);
    return 0;
}
