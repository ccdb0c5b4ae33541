// Tracewell, the runtime-log viewer: lists the records the server and the loader send it.
#include "neighbours/tracewell/TracewellWindow.h"

#include "framework/afx/MessageBox.h"
#include "server/feed/helpers/DateFormats.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int show)
{
    afx::SetMessageBoxHandler([](const std::string& text, unsigned style) {
        return ::MessageBoxA(nullptr, text.c_str(), "Tracewell", style);
    });
    CTracewellWindow viewer(GetDateTimeFormat(true));
    switch (viewer.Create(true)) {
    case CTracewellWindow::CreateResult::created:
        break;
    case CTracewellWindow::CreateResult::otherViewerRuns:
        ::ShowWindow(viewer.GetOtherViewer(), SW_RESTORE);
        ::SetForegroundWindow(viewer.GetOtherViewer());
        return 0;
    case CTracewellWindow::CreateResult::failed:
        AfxMessageBox("Tracewell cannot start.", afx::kMbOk | afx::kMbIconError);
        return 1;
    }
    ::ShowWindow(viewer.GetHandle(), show);
    ::UpdateWindow(viewer.GetHandle());
    MSG message;
    while (::GetMessageA(&message, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&message);
        ::DispatchMessageA(&message);
    }
    return 0;
}
