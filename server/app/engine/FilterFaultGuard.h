#pragma once

#include "server/symbols/config/DataDll.h"

#include <cstdint>
#include <optional>
#include <string>

// Runs a data-filter entry point so that any exception it does not handle itself (a hardware
// fault, a C++ throw, a software exception it raises, the overflow of its stack) comes back as
// "failed" instead of ending or stalling the server.
//
// How: the entry point is called through a small boundary function that carries an exception
// handler of its own (a frame handler: on 64-bit Windows through the function's unwind data, on
// 32-bit Windows by linking a record into the thread's exception registration chain). The
// system asks it only after every handler of the library's frames declined, so a library that
// handles its own exceptions keeps working. The handler points the thread's context at a small
// stub that jumps back to a recovery point marked with __builtin_setjmp before the call: only
// this frame's stack and frame pointers are restored, and the library's frames are abandoned
// without unwinding (their cleanups would run the broken library's code again). After a stack
// overflow the stack's guard page is put back, so the next overflow is caught the same way.
//
// What cannot be contained in the process: a library that hangs, that corrupts the heap or the
// server's memory before it fails, or whose own runtime ends the process without raising an
// exception. The caller stops calling a library after its first failure.
class CFilterFaultGuard {
public:
    // Nothing when the call failed.
    static std::optional<std::int32_t> Call(PFNDOFILTER entry, void* record);
    // The file of the library the entry point belongs to; empty when it is not a library's.
    static std::string LibraryPath(PFNDOFILTER entry);
};
