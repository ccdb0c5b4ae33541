#include "server/app/MainFrame.h"

#include "server/app/download/DownloadCommand.h"
#include "server/app/download/SymbolChooserDialog.h"
#include "server/app/res/resource.h"
#include "server/feed/options/RegistryOptionsSet.h"

// "Download historical data": direct output to the data server, or text files.
void CMainFrame::AddDownloadCommands()
{
    AddCommand(ID_DOWNLOAD_DIRECT, [this] { OnPopupDownloadAscii(0); });
    AddCommand(ID_DOWNLOAD_ASCII, [this] { OnPopupDownloadAscii(2); });
}

void CMainFrame::OnPopupDownloadAscii(UINT mode)
{
    // Read now: the user may have turned tracing on in the options since the start.
    const CRegistryOptionsSet options;
    CSymbolChooserDialog chooser(this);
    CDownloadCommand(this, chooser, options.m_ruvSysTrace != 0).OnPopupDownloadAscii(GetZorvDocument(), mode);
}
