// Winsock, which the engine's feed and server threads use, must come before the first windows.h.
#include "server/app/FrameEngine.h"
#include "server/app/MainFrame.h"

#include "framework/afx/AfxRes.h"
#include "server/app/views/ZorvGridView.h"

bool CMainFrame::OnCmdMsg(unsigned id, int code, CCmdUI* cmdUI)
{
    // The user prints what is on the screen, and the view shown is not always the active one
    // (focus may have stayed in another); so printing bypasses the active view.
    if (id == ID_FILE_PRINT || id == ID_FILE_PRINT_DIRECT || id == ID_FILE_PRINT_PREVIEW) {
        CZorvGridView* shown = GetShownGridView();
        return shown != nullptr && shown->OnCmdMsg(id, code, cmdUI);
    }
    return CFrameWnd::OnCmdMsg(id, code, cmdUI);
}
