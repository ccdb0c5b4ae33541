#include "server/app/QuoriantRTApp.h"

// The one application object; the framework's entry finds it.
CQuoriantRTApp theApp;

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand)
{
    return AfxWinMain(instance, showCommand);
}
