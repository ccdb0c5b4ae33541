#pragma once

#include <cstdint>

// The entry points of the formula library "ZorvCalc.dll" and the price callback it calls.
// All use the standard Windows calling convention and return 0 for success; the portable
// build has only one convention.
#ifdef _WIN32
#define FORMULA_STDCALL __stdcall
#else
#define FORMULA_STDCALL
#endif

// (symbol, where to store the value, field code or -1 for a symbol without a field, the
// value passed to "execute") -> 0 when a value was stored.
typedef std::int32_t(FORMULA_STDCALL* PFNFORMULAPRICE)(const char* symbol, double* value, std::int32_t fieldCode,
                                                       std::int32_t userValue);
typedef std::int32_t(FORMULA_STDCALL* PFNCREATEOBJECT)(std::int32_t* handle, const char* text,
                                                       PFNFORMULAPRICE callback);
typedef std::int32_t(FORMULA_STDCALL* PFNEXECUTE)(std::int32_t handle, double* result, std::int32_t userValue);
typedef std::int32_t(FORMULA_STDCALL* PFNDELETEOBJECT)(std::int32_t handle);
typedef std::int32_t(FORMULA_STDCALL* PFNGETLASTERROR)(std::int32_t handle, char* buffer, std::int32_t size);

// The error buffer handed to "getlasterror".
inline constexpr std::int32_t kFormulaErrorBufferSize = 2048;
