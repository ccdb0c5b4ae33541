#pragma once

#include "server/symbols/config/DataDll.h"

#include <cstdint>
#include <optional>

// Runs a data-filter entry point so that a hardware fault inside it (access violation, illegal
// instruction, division by zero, ...) comes back as "faulted" instead of ending the server.
//
// How: before the call the caller's frame is marked with __builtin_setjmp, a recovery point
// that restores only this frame's stack and frame pointers (no unwinding through the
// library's frames, which carry no unwind data we could trust). A vectored exception handler,
// installed once, acts only while this thread is inside a guarded call and only on hardware
// faults: it points the faulting thread's context at a small stub, on the same stack, that
// jumps back to the recovery point. Exceptions the library raises and handles itself (C++
// throws and the like) pass through untouched. On 32-bit Windows the thread's exception
// registration chain is put back as well, since the abandoned frames may have linked into it.
//
// A library that faults while holding a lock of its own, or the process heap's, may still
// leave the process in trouble; the caller stops calling it after the first fault.
class CFilterFaultGuard {
public:
    // Installs the handler on first use; nothing when the call faulted.
    static std::optional<std::int32_t> Call(PFNDOFILTER entry, void* record);
};
