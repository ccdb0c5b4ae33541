// Winsock, which the engine's feed and server threads use, must come before the first windows.h.
#include "server/app/FrameEngine.h"
#include "server/app/MainFrame.h"

#include "server/app/Win32StartupSystem.h"
#include "server/app/options/FrameFilterDllList.h"
#include "server/app/options/ZorvPropertySheet.h"

// "Options": the sheet changes the engine's data-filter libraries in place, so the libraries
// added there filter symbols started from then on.
void CMainFrame::OnOptions()
{
    if (!m_engine) {
        return;
    }
    CFrameFilterDllList libraries(m_engine->Engine().FilterLibraries(), m_engine->FilterLoader());
    CZorvPropertySheet sheet(this, libraries, [] { return std::make_unique<CWin32RegistryKey>(); });
    sheet.DoModal();
}
