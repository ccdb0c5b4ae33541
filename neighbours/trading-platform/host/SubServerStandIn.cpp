// The stand-in of the platform's sub-server library: nothing but a library to be loaded.
// The host gives its copy the file size and signature bytes of the supported build.
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE, DWORD, void*)
{
    return TRUE;
}
