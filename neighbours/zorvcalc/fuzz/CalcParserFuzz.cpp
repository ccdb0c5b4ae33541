// Formula texts from the user: no text may crash, hang or exhaust the stack, whether it is
// parsed, evaluated or its error read back into small buffers.
#include "neighbours/zorvcalc/CalcLibrary.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

std::int32_t ZORVCALC_STDCALL AnswerByLength(const char* symbol, double* value, std::int32_t fieldCode, std::int32_t)
{
    const std::size_t length = std::char_traits<char>::length(symbol);
    if (length % 7 == 3) {
        return -2;
    }
    *value = static_cast<double>(length) - fieldCode;
    return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static CCalcLibrary library;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::int32_t handle = 0;
    library.CreateObject(&handle, text.c_str(), AnswerByLength);
    double result = 0.0;
    library.Execute(handle, &result, static_cast<std::int32_t>(size));
    char small[7];
    library.GetLastError(handle, small, sizeof small);
    library.GetLastError(0, small, 1);
    library.DeleteObject(handle);
    return 0;
}
