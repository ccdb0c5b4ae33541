// Test filter only: misbehaves inside DoFilter by the update's symbol, in each way a broken
// filter can, and keeps every other update. It proves the server survives a broken filter.
//   "FAULT"    writes through a null pointer
//   "THROW"    throws a C++ exception it does not catch
//   "RAISE"    raises a software exception of its own
//   "OVERFLOW" recurses until its stack overflows
//   "CAUGHT"   throws and catches its own exception, then drops the update: a filter that
//              handles its exceptions itself must keep working
#include "neighbours/data-filters/FilterRecord.h"

#include <windows.h>

#include <stdexcept>

namespace {

// Recurses for ever on purpose: the stack overflow is what this case shows.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winfinite-recursion"
__attribute__((noinline)) int Recurse(int depth)
{
    volatile char frame[512];
    frame[depth % sizeof frame] = static_cast<char>(depth);
    return Recurse(depth + 1) + frame[0];
}
#pragma GCC diagnostic pop

}  // namespace

extern "C" __declspec(dllexport) std::int32_t DoFilter(void* record)
{
    const std::string symbol = filter_record::Symbol(record);
    if (symbol == "FAULT") {
        volatile std::int32_t* nowhere = nullptr;
        *nowhere = 1;
    } else if (symbol == "THROW") {
        throw std::runtime_error("filter failed");
    } else if (symbol == "RAISE") {
        ::RaiseException(0xE0F17E12, 0, 0, nullptr);
    } else if (symbol == "OVERFLOW") {
        return Recurse(0);
    } else if (symbol == "CAUGHT") {
        try {
            throw std::runtime_error("handled here");
        } catch (const std::runtime_error&) {
            return 0;
        }
    }
    return 1;
}
