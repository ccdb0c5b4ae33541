// Sample data filter: drops every update of the symbol "XYZ" and keeps all others.
#include "neighbours/data-filters/FilterRecord.h"

namespace {

constexpr char kDroppedSymbol[] = "XYZ";

}  // namespace

extern "C" __declspec(dllexport) std::int32_t DoFilter(void* record)
{
    if (record == nullptr) {
        return 0;
    }
    return filter_record::Symbol(record) == kDroppedSymbol ? 0 : 1;
}
