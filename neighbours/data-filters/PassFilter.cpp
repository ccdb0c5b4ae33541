// Sample data filter: keeps every update. A starting point for a filter of your own.
#include "neighbours/data-filters/FilterRecord.h"

extern "C" __declspec(dllexport) std::int32_t DoFilter(void* record)
{
    return record != nullptr ? 1 : 0;
}
