#include "framework/vcl/TApplication.h"

#include "framework/vcl/TThread.h"

#include <windows.h>
#include <commctrl.h>

namespace {
bool gTerminated = false;
}

void TApplication::Initialize()
{
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    TThread::InitSynchronize();
}

void TApplication::Terminate()
{
    if (!gTerminated) {
        gTerminated = true;
        PostQuitMessage(0);
    }
}

bool TApplication::Terminated() { return gTerminated; }
