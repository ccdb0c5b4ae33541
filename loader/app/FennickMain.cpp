#include "loader/app/FennickApp.h"

// The one application object; the framework's entry finds it.
CFennickApp theApp;

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand)
{
    return AfxWinMain(instance, showCommand);
}
