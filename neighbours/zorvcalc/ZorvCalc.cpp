// The four entry points of ZorvCalc.dll. ZorvCalc.def exports them under these undecorated
// names in both builds; everything else lives in the portable core.
#include "neighbours/zorvcalc/CalcLibrary.h"

namespace {

// Built on first use; freed when the library is unloaded.
CCalcLibrary& Library()
{
    static CCalcLibrary library;
    return library;
}

}  // namespace

extern "C" {

std::int32_t ZORVCALC_STDCALL createobject(std::int32_t* handle, const char* text, ZorvCalcPriceCallback callback)
{
    return Library().CreateObject(handle, text, callback);
}

std::int32_t ZORVCALC_STDCALL execute(std::int32_t handle, double* result, std::int32_t userValue)
{
    return Library().Execute(handle, result, userValue);
}

std::int32_t ZORVCALC_STDCALL deleteobject(std::int32_t handle)
{
    return Library().DeleteObject(handle);
}

std::int32_t ZORVCALC_STDCALL getlasterror(std::int32_t handle, char* buffer, std::int32_t size)
{
    return Library().GetLastError(handle, buffer, size);
}

}  // extern "C"
