#include "framework/afx/SocketInit.h"

BOOL AfxSocketInit()
{
    // A function-local static runs the start-up exactly once, even when threads race here.
    static const BOOL started = [] {
        WSADATA data;
        return ::WSAStartup(MAKEWORD(2, 2), &data) == 0 ? TRUE : FALSE;
    }();
    return started;
}
