#include "framework/controls/CrashReport.h"

#include "framework/afx/MessageBox.h"
#include "framework/controls/CrashFileName.h"
#include "framework/controls/CrashReportText.h"

#include <dbghelp.h>

#include <cstdio>
#include <vector>

namespace {

using controls::CrashReportText;

// Frames written at most; a runaway recursion would otherwise fill the file.
const int kMaxFrames = 64;

std::string g_folder;
CCrashReport::FileNameBuilder g_fileName;
// One report per process: a fault while reporting ends the process at once.
volatile LONG g_reporting = 0;

std::string ModuleOf(DWORD64 address)
{
    HMODULE module = nullptr;
    if (!::GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                              reinterpret_cast<LPCSTR>(static_cast<ULONG_PTR>(address)), &module)) {
        return std::string();
    }
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(module, path, MAX_PATH);
    return path;
}

std::string Registers(const CONTEXT& context)
{
    auto reg = [](const char* name, DWORD64 value, int digits) {
        return std::string(name) + "=" + CrashReportText::Hex(value, digits);
    };
#if defined(_WIN64)
    return reg("RAX", context.Rax, 16) + " " + reg("RBX", context.Rbx, 16) + " " + reg("RCX", context.Rcx, 16) + " " +
           reg("RDX", context.Rdx, 16) + "\r\n" + reg("RSI", context.Rsi, 16) + " " + reg("RDI", context.Rdi, 16) +
           " " + reg("RBP", context.Rbp, 16) + " " + reg("RSP", context.Rsp, 16) + "\r\n" + reg("R8", context.R8, 16) +
           " " + reg("R9", context.R9, 16) + " " + reg("R10", context.R10, 16) + " " + reg("R11", context.R11, 16) +
           "\r\n" + reg("R12", context.R12, 16) + " " + reg("R13", context.R13, 16) + " " + reg("R14", context.R14, 16) +
           " " + reg("R15", context.R15, 16) + "\r\n" + reg("RIP", context.Rip, 16) + " " +
           reg("EFL", context.EFlags, 8);
#else
    return reg("EAX", context.Eax, 8) + " " + reg("EBX", context.Ebx, 8) + " " + reg("ECX", context.Ecx, 8) + " " +
           reg("EDX", context.Edx, 8) + " " + reg("ESI", context.Esi, 8) + " " + reg("EDI", context.Edi, 8) + "\r\n" +
           reg("EIP", context.Eip, 8) + " " + reg("ESP", context.Esp, 8) + " " + reg("EBP", context.Ebp, 8) + " " +
           reg("EFL", context.EFlags, 8);
#endif
}

std::string FrameLine(HANDLE process, int index, DWORD64 address)
{
    std::string line = "#" + std::to_string(index) + " 0x" + CrashReportText::Hex(address, sizeof(void*) * 2);
    const std::string module = ModuleOf(address);
    if (!module.empty()) {
        line += " " + module;
    }
    alignas(SYMBOL_INFO) char buffer[sizeof(SYMBOL_INFO) + 256] = {};
    SYMBOL_INFO* symbol = reinterpret_cast<SYMBOL_INFO*>(buffer);
    symbol->SizeOfStruct = sizeof(SYMBOL_INFO);
    symbol->MaxNameLen = 255;
    DWORD64 displacement = 0;
    if (::SymFromAddr(process, address, &displacement, symbol)) {
        line += std::string(" ") + symbol->Name + "+0x" + CrashReportText::Hex(displacement, 1);
    }
    return line;
}

std::vector<std::string> StackLines(const CONTEXT& faultContext)
{
    HANDLE process = ::GetCurrentProcess();
    HANDLE thread = ::GetCurrentThread();
    ::SymSetOptions(SYMOPT_UNDNAME | SYMOPT_DEFERRED_LOADS);
    const bool symbols = ::SymInitialize(process, nullptr, TRUE) != FALSE;
    CONTEXT context = faultContext;
    STACKFRAME64 frame = {};
#if defined(_WIN64)
    const DWORD machine = IMAGE_FILE_MACHINE_AMD64;
    frame.AddrPC.Offset = context.Rip;
    frame.AddrFrame.Offset = context.Rbp;
    frame.AddrStack.Offset = context.Rsp;
#else
    const DWORD machine = IMAGE_FILE_MACHINE_I386;
    frame.AddrPC.Offset = context.Eip;
    frame.AddrFrame.Offset = context.Ebp;
    frame.AddrStack.Offset = context.Esp;
#endif
    frame.AddrPC.Mode = AddrModeFlat;
    frame.AddrFrame.Mode = AddrModeFlat;
    frame.AddrStack.Mode = AddrModeFlat;
    std::vector<std::string> lines;
    for (int index = 0; index < kMaxFrames; ++index) {
        if (!::StackWalk64(machine, process, thread, &frame, &context, nullptr, SymFunctionTableAccess64,
                           SymGetModuleBase64, nullptr) ||
            frame.AddrPC.Offset == 0) {
            break;
        }
        lines.push_back(FrameLine(process, index, frame.AddrPC.Offset));
    }
    if (lines.empty()) {
        lines.push_back("(no stack)");
    }
    if (symbols) {
        ::SymCleanup(process);
    }
    return lines;
}

std::string FileName()
{
    if (g_fileName) {
        return g_fileName();
    }
    SYSTEMTIME now = {};
    ::GetLocalTime(&now);
    return controls::CrashFileName::Default({now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond,
                                             now.wMilliseconds});
}

// Exceptions raised inside a window procedure cross the system's callback on their way out; on
// 64-bit Windows the system may swallow them there unless the process asks otherwise.
void KeepCallbackExceptions()
{
    using GetPolicy = BOOL(WINAPI*)(LPDWORD);
    using SetPolicy = BOOL(WINAPI*)(DWORD);
    HMODULE kernel = ::GetModuleHandleA("kernel32.dll");
    auto get = reinterpret_cast<GetPolicy>(
        reinterpret_cast<void*>(::GetProcAddress(kernel, "GetProcessUserModeExceptionPolicy")));
    auto set = reinterpret_cast<SetPolicy>(
        reinterpret_cast<void*>(::GetProcAddress(kernel, "SetProcessUserModeExceptionPolicy")));
    DWORD flags = 0;
    if (get != nullptr && set != nullptr && get(&flags)) {
        const DWORD kCallbackFilterEnabled = 0x1;
        set(flags & ~kCallbackFilterEnabled);
    }
}

}  // namespace

void CCrashReport::Install(const std::string& folder, FileNameBuilder fileName)
{
    g_folder = folder;
    g_fileName = std::move(fileName);
    ::SetUnhandledExceptionFilter(&CCrashReport::Filter);
}

int CCrashReport::RunGuarded(const std::function<int()>& loop)
{
    KeepCallbackExceptions();
    ::SetUnhandledExceptionFilter(&CCrashReport::Filter);
    return loop();
}

std::string CCrashReport::WriteReport(EXCEPTION_POINTERS* pointers)
{
    const EXCEPTION_RECORD& record = *pointers->ExceptionRecord;
    const DWORD64 address = reinterpret_cast<ULONG_PTR>(record.ExceptionAddress);
    std::vector<uint64_t> information;
    for (DWORD i = 0; i < record.NumberParameters && i < EXCEPTION_MAXIMUM_PARAMETERS; ++i) {
        information.push_back(record.ExceptionInformation[i]);
    }
    const std::string text = CrashReportText::Compose(
        CrashReportText::FaultReason(record.ExceptionCode, address, ModuleOf(address), information),
        Registers(*pointers->ContextRecord), StackLines(*pointers->ContextRecord));
    const std::string path = controls::CrashFileName::Join(g_folder, FileName());
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return std::string();
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    const bool closed = std::fclose(file) == 0;
    return written && closed ? path : std::string();
}

LONG WINAPI CCrashReport::Filter(EXCEPTION_POINTERS* pointers)
{
    const UINT code = pointers->ExceptionRecord->ExceptionCode;
    if (::InterlockedExchange(&g_reporting, 1) == 0) {
        const std::string path = WriteReport(pointers);
        if (!path.empty()) {
            AfxMessageBox("Exception occured! Please see the file:\r\n" + path, afx::kMbOk | afx::kMbIconError);
        }
    }
    // The program's state is unknown after the fault: no clean-up runs, and the exit code
    // says what happened.
    ::TerminateProcess(::GetCurrentProcess(), code != 0 ? code : 1);
    return EXCEPTION_EXECUTE_HANDLER;
}
