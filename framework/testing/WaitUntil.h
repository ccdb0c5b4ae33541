#pragma once

#include <windows.h>

// Test drivers wait for what they expect instead of sleeping a fixed time: the other process
// answers in milliseconds when all is well, and a wrong state shows as a timeout. The limit is
// generous, as a loaded 2-core machine running two Wine tests at once beside other work can
// take tens of seconds to start a program or draw a dialog; a passing wait costs only what the
// other side takes.
namespace gui_driver {

constexpr DWORD kDefaultTimeoutMs = 60000;
// A program's start until it takes orders: Wine makes its process, loads its libraries and
// registers its tray icon with the desktop's explorer, all of which queue behind other work on
// a busy machine.
constexpr DWORD kProgramStartTimeoutMs = 120000;

// Polls `condition` (a callable returning bool) every `pollMs` until it holds or `timeoutMs`
// has passed; true when it held.
template <class Condition>
bool WaitUntil(Condition condition, DWORD timeoutMs = kDefaultTimeoutMs, DWORD pollMs = 10)
{
    const ULONGLONG end = ::GetTickCount64() + timeoutMs;
    for (;;) {
        if (condition()) {
            return true;
        }
        if (::GetTickCount64() >= end) {
            return false;
        }
        ::Sleep(pollMs);
    }
}

}  // namespace gui_driver
