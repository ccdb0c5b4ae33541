#include "server/app/engine/FilterFaultGuard.h"

#include <windows.h>

#include <atomic>

namespace {

// The recovery point of the guarded call running on this thread; null outside one.
struct SRecoveryPoint {
    void* jumpBuffer[5];
#ifndef _WIN64
    // The head of the thread's exception registration chain when the call began.
    void* exceptionList;
#endif
};

thread_local SRecoveryPoint* t_recovery = nullptr;

#ifndef _WIN64
// The head of the thread's exception registration chain, the first word of its information
// block.
void* ExceptionListHead()
{
    void* head = nullptr;
    __asm__ volatile("movl %%fs:0, %0" : "=r"(head));
    return head;
}

void SetExceptionListHead(void* head)
{
    __asm__ volatile("movl %0, %%fs:0" : : "r"(head) : "memory");
}
#endif

bool IsHardwareFault(DWORD code)
{
    switch (code) {
    case EXCEPTION_ACCESS_VIOLATION:
    case EXCEPTION_ARRAY_BOUNDS_EXCEEDED:
    case EXCEPTION_DATATYPE_MISALIGNMENT:
    case EXCEPTION_FLT_DENORMAL_OPERAND:
    case EXCEPTION_FLT_DIVIDE_BY_ZERO:
    case EXCEPTION_FLT_INEXACT_RESULT:
    case EXCEPTION_FLT_INVALID_OPERATION:
    case EXCEPTION_FLT_OVERFLOW:
    case EXCEPTION_FLT_STACK_CHECK:
    case EXCEPTION_FLT_UNDERFLOW:
    case EXCEPTION_ILLEGAL_INSTRUCTION:
    case EXCEPTION_IN_PAGE_ERROR:
    case EXCEPTION_INT_DIVIDE_BY_ZERO:
    case EXCEPTION_INT_OVERFLOW:
    case EXCEPTION_PRIV_INSTRUCTION: return true;
    default: return false;
    }
}

// Runs on the faulting thread in place of the faulting instruction.
[[noreturn]] __attribute__((noinline)) void ReturnToRecoveryPoint()
{
    SRecoveryPoint* point = t_recovery;
#ifndef _WIN64
    SetExceptionListHead(point->exceptionList);
#endif
    __builtin_longjmp(point->jumpBuffer, 1);
}

LONG CALLBACK OnException(EXCEPTION_POINTERS* info)
{
    if (t_recovery == nullptr || !IsHardwareFault(info->ExceptionRecord->ExceptionCode)) {
        return EXCEPTION_CONTINUE_SEARCH;
    }
    CONTEXT* context = info->ContextRecord;
    // The stub runs below the faulting frame, far enough to leave what the fault left intact,
    // aligned as a function entry expects (a return address' width off 16 bytes).
#ifdef _WIN64
    const DWORD64 stack = ((context->Rsp - 512) & ~static_cast<DWORD64>(15)) - 8;
    context->Rsp = stack;
    context->Rip = reinterpret_cast<DWORD64>(&ReturnToRecoveryPoint);
#else
    const DWORD stack = ((context->Esp - 512) & ~static_cast<DWORD>(15)) - 4;
    context->Esp = stack;
    context->Eip = reinterpret_cast<DWORD>(&ReturnToRecoveryPoint);
#endif
    return EXCEPTION_CONTINUE_EXECUTION;
}

void InstallHandlerOnce()
{
    static std::atomic<bool> installed{false};
    if (!installed.exchange(true)) {
        ::AddVectoredExceptionHandler(1, &OnException);
    }
}

__attribute__((noinline)) bool GuardedCall(PFNDOFILTER entry, void* record, std::int32_t& result)
{
    SRecoveryPoint point;
#ifndef _WIN64
    point.exceptionList = ExceptionListHead();
#endif
    SRecoveryPoint* const outer = t_recovery;
    if (__builtin_setjmp(point.jumpBuffer) != 0) {
        t_recovery = outer;
        return false;
    }
    t_recovery = &point;
    result = entry(record);
    t_recovery = outer;
    return true;
}

}  // namespace

std::optional<std::int32_t> CFilterFaultGuard::Call(PFNDOFILTER entry, void* record)
{
    if (entry == nullptr) {
        return std::nullopt;
    }
    InstallHandlerOnce();
    std::int32_t result = 0;
    if (!GuardedCall(entry, record, result)) {
        return std::nullopt;
    }
    return result;
}
