// Sample data filter: drops every update of the symbol "IBM", one of the sample symbol set's
// stocks, and keeps all others.
#include "neighbours/data-filters/FilterRecord.h"

namespace {

constexpr char kDroppedSymbol[] = "IBM";

}  // namespace

extern "C" __declspec(dllexport) std::int32_t DoFilter(void* record)
{
    if (record == nullptr) {
        return 0;
    }
    return filter_record::Symbol(record) == kDroppedSymbol ? 0 : 1;
}
