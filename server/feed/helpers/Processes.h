#pragma once

#include <windows.h>

// Called for each running process: its id, the 16-bit task handle (0 for a 32-bit process),
// its executable path and the caller's value. Returning FALSE stops the enumeration.
using ProcessEnumCallback = BOOL (*)(DWORD processId, WORD task, const char* path, LPARAM lParam);

// Enumerates the running processes, and the 16-bit tasks inside each NTVDM.EXE, through the
// process-status and VDM debugging libraries of the system folder. When either library or
// one of its functions is missing, nothing is enumerated. Processes whose path cannot be read
// are skipped.
void EnumerateProcesses(ProcessEnumCallback callback, LPARAM lParam);

// Keeps the server and the runtime in which TWS runs on the first processor (CProcessPinning).
void PinTraderProcesses();
