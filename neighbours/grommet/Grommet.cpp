// Grommet, the helper the server starts on old Windows versions before it goes on. It shows no
// window: it makes the event "GROMMET__EVENT", which the server polls for about a second after
// starting it, holds it long enough to be seen, and ends; the server then waits for that end.
#include <windows.h>

namespace {

constexpr DWORD kHoldMs = 2000;

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    HANDLE event = ::CreateEventA(nullptr, TRUE, FALSE, "GROMMET__EVENT");
    if (event == nullptr) {
        return 1;
    }
    ::Sleep(kHoldMs);
    ::CloseHandle(event);
    return 0;
}
