#include "server/COMMON FILES/INTERFACE/RUV/sockets/ProcessWindow.h"

bool IsWindowOfThisProcess(HWND window)
{
    if (window == nullptr) {
        return false;
    }
    DWORD processId = 0;
    return ::GetWindowThreadProcessId(window, &processId) != 0 && processId == ::GetCurrentProcessId();
}
