#include "framework/controls/CrashReportText.h"

#include <cstdio>

namespace controls {

namespace {

struct CodeName {
    uint32_t code;
    const char* name;
};

const CodeName kCodeNames[] = {
    {0xC0000005u, "EXCEPTION_ACCESS_VIOLATION"},
    {0x80000002u, "EXCEPTION_DATATYPE_MISALIGNMENT"},
    {0x80000003u, "EXCEPTION_BREAKPOINT"},
    {0x80000004u, "EXCEPTION_SINGLE_STEP"},
    {0xC000008Cu, "EXCEPTION_ARRAY_BOUNDS_EXCEEDED"},
    {0xC000008Du, "EXCEPTION_FLT_DENORMAL_OPERAND"},
    {0xC000008Eu, "EXCEPTION_FLT_DIVIDE_BY_ZERO"},
    {0xC000008Fu, "EXCEPTION_FLT_INEXACT_RESULT"},
    {0xC0000090u, "EXCEPTION_FLT_INVALID_OPERATION"},
    {0xC0000091u, "EXCEPTION_FLT_OVERFLOW"},
    {0xC0000092u, "EXCEPTION_FLT_STACK_CHECK"},
    {0xC0000093u, "EXCEPTION_FLT_UNDERFLOW"},
    {0xC0000094u, "EXCEPTION_INT_DIVIDE_BY_ZERO"},
    {0xC0000095u, "EXCEPTION_INT_OVERFLOW"},
    {0xC0000096u, "EXCEPTION_PRIV_INSTRUCTION"},
    {0xC0000006u, "EXCEPTION_IN_PAGE_ERROR"},
    {0xC000001Du, "EXCEPTION_ILLEGAL_INSTRUCTION"},
    {0xC0000025u, "EXCEPTION_NONCONTINUABLE_EXCEPTION"},
    {0xC00000FDu, "EXCEPTION_STACK_OVERFLOW"},
    {0xC0000026u, "EXCEPTION_INVALID_DISPOSITION"},
    {0x80000001u, "EXCEPTION_GUARD_PAGE"},
    {0xC0000008u, "EXCEPTION_INVALID_HANDLE"},
    {0xC0000409u, "STATUS_STACK_BUFFER_OVERRUN"},
    {0xC0000374u, "STATUS_HEAP_CORRUPTION"},
    {0x20474343u, "C++ exception"},
};

}  // namespace

std::string CrashReportText::Hex(uint64_t value, int digits)
{
    char text[32];
    std::snprintf(text, sizeof text, "%0*llX", digits, static_cast<unsigned long long>(value));
    return text;
}

std::string CrashReportText::ExceptionName(uint32_t code)
{
    for (const CodeName& entry : kCodeNames) {
        if (entry.code == code) {
            return entry.name;
        }
    }
    return "Unknown exception";
}

std::string CrashReportText::FaultReason(uint32_t code, uint64_t address, const std::string& module,
                                         const std::vector<uint64_t>& information)
{
    std::string reason = ExceptionName(code) + " (0x" + Hex(code, 8) + ") at 0x" + Hex(address, 16);
    if (!module.empty()) {
        reason += " in " + module;
    }
    if ((code == 0xC0000005u || code == 0xC0000006u) && information.size() >= 2) {
        const char* access = information[0] == 0 ? "reading" : information[0] == 8 ? "executing" : "writing";
        reason += std::string(", ") + access + " address 0x" + Hex(information[1], 16);
    }
    return reason;
}

std::string CrashReportText::Compose(const std::string& reason, const std::string& registers,
                                     const std::vector<std::string>& stack)
{
    std::string text = reason + "\r\n" + registers + "\r\n";
    for (size_t i = 0; i < stack.size(); ++i) {
        if (i > 0) {
            text += "\r\n";
        }
        text += stack[i];
    }
    return text;
}

}  // namespace controls
