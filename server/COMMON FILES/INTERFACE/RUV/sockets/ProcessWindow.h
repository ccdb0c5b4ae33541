#pragma once

#include <winsock2.h>
#include <windows.h>

// Whether the window exists and belongs to this process. A window handle that arrives in a
// message is trusted only then: another program could post any number.
bool IsWindowOfThisProcess(HWND window);
