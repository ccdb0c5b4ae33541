#include "server/app/engine/FilterFaultGuard.h"

#include <windows.h>

#include <cstdint>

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

constexpr ULONG kOverflowReserve = 64 * 1024;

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

// Runs on the failing thread in place of the failing instruction.
[[noreturn]] __attribute__((noinline)) void ReturnToRecoveryPoint()
{
    SRecoveryPoint* point = t_recovery;
#ifndef _WIN64
    SetExceptionListHead(point->exceptionList);
#endif
    __builtin_longjmp(point->jumpBuffer, 1);
}

}  // namespace

// The boundary's frame handler; the system calls it for exceptions no frame of the library
// handled.
extern "C" EXCEPTION_DISPOSITION ZorvFilterBoundaryHandler(EXCEPTION_RECORD* record, void*, CONTEXT* context, void*)
{
    if (t_recovery == nullptr || (record->ExceptionFlags & (EXCEPTION_UNWINDING | EXCEPTION_EXIT_UNWIND)) != 0) {
        return ExceptionContinueSearch;
    }
    // The stub runs on the stack the library's frames used, just below the recovery point's
    // frame: after a stack overflow there is no room below the failing frame. Aligned as a
    // function entry expects (a return address' width off 16 bytes).
    const std::uintptr_t below = (reinterpret_cast<std::uintptr_t>(t_recovery) - 1024) & ~std::uintptr_t{15};
#ifdef _WIN64
    context->Rsp = below - 8;
    context->Rip = reinterpret_cast<DWORD64>(&ReturnToRecoveryPoint);
#else
    context->Esp = static_cast<DWORD>(below - 4);
    context->Eip = reinterpret_cast<DWORD>(&ReturnToRecoveryPoint);
#endif
    if ((record->ExceptionFlags & EXCEPTION_NONCONTINUABLE) != 0) {
        ReturnToRecoveryPoint();
    }
    return ExceptionContinueExecution;
}

#ifdef _WIN64
// Calls entry(record) in a frame whose unwind data names the boundary handler.
extern "C" std::int32_t ZorvCallFilterBounded(PFNDOFILTER entry, void* record);
__asm__(R"(
    .text
    .p2align 4
    .globl ZorvCallFilterBounded
    .def ZorvCallFilterBounded; .scl 2; .type 32; .endef
    .seh_proc ZorvCallFilterBounded
ZorvCallFilterBounded:
    pushq %rbp
    .seh_pushreg %rbp
    subq $32, %rsp
    .seh_stackalloc 32
    .seh_endprologue
    .seh_handler ZorvFilterBoundaryHandler, @except
    movq %rcx, %rax
    movq %rdx, %rcx
    callq *%rax
    nop
    addq $32, %rsp
    popq %rbp
    retq
    .seh_endproc
)");
#else
namespace {

struct SRegistration {
    SRegistration* next;
    void* handler;
};

__attribute__((noinline)) std::int32_t ZorvCallFilterBounded(PFNDOFILTER entry, void* record)
{
    // The record lives in this frame, as the system requires of the chain's records.
    SRegistration registration = {static_cast<SRegistration*>(ExceptionListHead()),
                                  reinterpret_cast<void*>(&ZorvFilterBoundaryHandler)};
    SetExceptionListHead(&registration);
    const std::int32_t result = entry(record);
    SetExceptionListHead(registration.next);
    return result;
}

}  // namespace
#endif

namespace {

// Arms the thread's stack so that an overflow is reported while room is left to hand it on:
// by default the system reports it with barely a page left, too little for the handler. The
// thread asks the system to keep kOverflowReserve free below an overflow, and a guard page is
// set where that reserve begins when the stack is committed there already (the system then
// reports the overflow when the guard page is touched). After an overflow the guard page is
// gone; arming again puts it back, so the next overflow is caught the same way.
void ArmStackGuard()
{
    thread_local bool guaranteed = false;
    if (!guaranteed) {
        ULONG bytes = kOverflowReserve;
        guaranteed = ::SetThreadStackGuarantee(&bytes) != FALSE;
        if (!guaranteed) {
            return;
        }
    }
    MEMORY_BASIC_INFORMATION region = {};
    if (::VirtualQuery(&region, &region, sizeof region) == 0) {
        return;
    }
    SYSTEM_INFO system = {};
    ::GetSystemInfo(&system);
    auto* guard = static_cast<std::uint8_t*>(region.AllocationBase) + kOverflowReserve;
    if (::VirtualQuery(guard, &region, sizeof region) == 0 || region.State != MEM_COMMIT ||
        (region.Protect & PAGE_GUARD) != 0) {
        return;
    }
    DWORD old = 0;
    ::VirtualProtect(guard, system.dwPageSize, PAGE_READWRITE | PAGE_GUARD, &old);
}

__attribute__((noinline)) bool GuardedCall(PFNDOFILTER entry, void* record, std::int32_t& result)
{
    thread_local bool armed = false;
    if (!armed) {
        ArmStackGuard();
        armed = true;
    }
    SRecoveryPoint point;
#ifndef _WIN64
    point.exceptionList = ExceptionListHead();
#endif
    SRecoveryPoint* const outer = t_recovery;
    if (__builtin_setjmp(point.jumpBuffer) != 0) {
        t_recovery = outer;
        ArmStackGuard();
        return false;
    }
    t_recovery = &point;
    result = ZorvCallFilterBounded(entry, record);
    t_recovery = outer;
    return true;
}

}  // namespace

std::string CFilterFaultGuard::LibraryPath(PFNDOFILTER entry)
{
    HMODULE module = nullptr;
    char path[MAX_PATH] = {};
    if (!::GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                              reinterpret_cast<const char*>(entry), &module) ||
        ::GetModuleFileNameA(module, path, sizeof path) == 0) {
        return std::string();
    }
    return path;
}

std::optional<std::int32_t> CFilterFaultGuard::Call(PFNDOFILTER entry, void* record)
{
    if (entry == nullptr) {
        return std::nullopt;
    }
    std::int32_t result = 0;
    if (!GuardedCall(entry, record, result)) {
        return std::nullopt;
    }
    return result;
}
