// Test filter only: faults inside DoFilter (a write through a null pointer) for the symbol
// "FAULT", and keeps every other update. It proves the server survives a broken filter.
#include "neighbours/data-filters/FilterRecord.h"

extern "C" __declspec(dllexport) std::int32_t DoFilter(void* record)
{
    if (filter_record::Symbol(record) == "FAULT") {
        volatile std::int32_t* nowhere = nullptr;
        *nowhere = 1;
    }
    return 1;
}
