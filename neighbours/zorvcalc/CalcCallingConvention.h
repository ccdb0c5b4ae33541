#pragma once

#include <cstdint>

// The library's entry points and the price callback it calls use the standard Windows
// calling convention; the portable core is built natively too, where there is only one.
#ifdef _WIN32
#define ZORVCALC_STDCALL __stdcall
#else
#define ZORVCALC_STDCALL
#endif

// Asks the caller for the value of one reference: symbol name, where to store the value, the
// field code (-1 when the formula names the symbol without a field) and the caller's own
// value passed to "execute". Returns 0 when it stored a value.
typedef std::int32_t(ZORVCALC_STDCALL* ZorvCalcPriceCallback)(const char* symbol, double* value,
                                                              std::int32_t fieldCode, std::int32_t userValue);
