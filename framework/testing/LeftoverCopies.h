#pragma once

#include "framework/testing/WaitUntil.h"

#include <windows.h>

#include <string>

namespace gui_driver {

// Ends the copies of the program `exeName` ("zorv.exe") that earlier tests left behind, before
// a test starts its own: zorv, fennick and pellicot each refuse or misbehave beside another
// copy, so one left by a slow or killed case would fail every later start. A leftover is a
// copy started by this test program (an earlier case's) or by a program that has ended (an
// earlier test program's, or a loader whose server has gone); a copy another running program
// started belongs to a test running beside us and is left alone. Says on stderr what it
// ended. False when a copy did not go within `timeoutMs`.
bool EndLeftoverCopies(const std::string& exeName, DWORD timeoutMs = kDefaultTimeoutMs);

}  // namespace gui_driver
