// Winsock, which the engine's feed and server threads use, must come before the first windows.h.
#include "server/app/FrameEngine.h"
#include "server/app/MainFrame.h"

#include "server/app/commands/GroupOperations.h"
#include "server/app/download/DownloadCommand.h"
#include "server/app/download/GroupSettingsEditor.h"
#include "server/app/download/SymbolChooserDialog.h"
#include "server/app/res/resource.h"
#include "server/feed/options/RegistryOptionsSet.h"
#include "server/symbols/document/QuoriantRTDoc.h"

// "Download historical data": direct output to the data server, or text files. The group
// operations pick their symbols in the same "Select symbols".
void CMainFrame::AddDownloadCommands()
{
    AddCommand(ID_DOWNLOAD_DIRECT, [this] { OnPopupDownloadAscii(0); });
    AddCommand(ID_DOWNLOAD_ASCII, [this] { OnPopupDownloadAscii(2); });
    const auto groupOperation = [this](CGroupOperations::EKind kind) {
        CQuoriantRTDoc* document = GetZorvDocument();
        if (document == nullptr) {
            return;
        }
        // The data dialog offers the filter libraries the engine has loaded.
        CSymbolChooserDialog chooser(this);
        CGroupSettingsEditor settings(this, kind,
                                      m_engine ? m_engine->Engine().GetFilterLibraries() : std::vector<CDataDll>());
        CGroupOperations(*document, chooser, settings).Run(kind);
    };
    AddCommand(ID_SET_RECALCULATION, [groupOperation] { groupOperation(CGroupOperations::recalculation); });
    AddCommand(ID_SET_RECONNECTION, [groupOperation] { groupOperation(CGroupOperations::reconnection); });
}

void CMainFrame::OnPopupDownloadAscii(UINT mode)
{
    // Read now: the user may have turned tracing on in the options since the start.
    const CRegistryOptionsSet options;
    CSymbolChooserDialog chooser(this);
    CDownloadCommand(this, chooser, options.m_ruvSysTrace != 0).OnPopupDownloadAscii(GetZorvDocument(), mode);
}
