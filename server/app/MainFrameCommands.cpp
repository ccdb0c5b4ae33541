// Winsock, which the engine's feed and server threads use, must come before the first windows.h.
#include "server/app/FrameEngine.h"
#include "server/app/MainFrame.h"

#include "framework/afx/AfxRes.h"
#include "framework/afx/CmdUI.h"
#include "framework/afx/FontDialog.h"
#include "framework/afx/HtmlHelp.h"
#include "framework/afx/MessageBox.h"
#include "framework/afx/SentMessageWait.h"
#include "server/app/GridLookStore.h"
#include "server/app/commands/ExitSequence.h"
#include "server/app/commands/FindReplaceSymbols.h"
#include "server/app/commands/VscImport.h"
#include "server/app/portfolio/PortfolioImportCommand.h"
#include "server/app/res/resource.h"
#include "server/app/views/ZorvCollectionTemplatesView.h"
#include "server/app/views/ZorvCompQuotesView.h"
#include "server/app/views/ZorvQuotesView.h"
#include "server/feed/helpers/ProgramPaths.h"
#include "server/symbols/document/QuoriantRTDoc.h"

namespace {

bool FileExists(const std::string& path)
{
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::string InInstallFolder(const std::string& name)
{
    std::string folder = GetInstallPath();
    if (!folder.empty() && folder.back() != '\\') {
        folder += '\\';
    }
    return folder + name;
}

}  // namespace

void CMainFrame::AddFrameCommands()
{
    AddDownloadCommands();
    AddCommand(ID_APP_EXIT, [this] { OnExit(); });
    AddCommand(ID_SHOW_WINDOW, [this] { OnShowWindow(); });
    AddCommand(ID_HELP_INDEX, [this] { OnHelpIndex(); });
    AddCommand(ID_SELECT_FONT, [this] { OnSelectFont(); },
               [this](CCmdUI& ui) { ui.Enable(m_quotesView != nullptr && m_compositeView != nullptr &&
                                             m_templatesView != nullptr); });
    AddCommand(ID_FIND_REPLACE, [this] { OnFindReplace(); });
    AddCommand(ID_OPTIONS, [this] { OnOptions(); });
    AddCommand(ID_IMPORT_VSC, [this] { OnImportVsc(); });
    AddCommand(ID_IMPORT_PORTFOLIO, [this] { CPortfolioImportCommand::Run(this, GetZorvDocument()); });
    AddCommand(ID_SET_SYMBOL_INFO,
               [] { AfxMessageBox("This type of operation is not supported by TWS version of Quoriant!"); });
    // Always offered: before the feed opens, the engine tells the user why nothing starts.
    AddCommand(ID_START_COLLECTION, [this] { OnStartDataCollection(); });
#ifdef ZORV_FAULT_COMMAND
    // Only in the crash-report test's build of the program.
    AddCommand(ZORV_FAULT_COMMAND, [] {
        volatile int* nowhere = nullptr;
        *nowhere = 1;
    });
#endif
    AddCommand(ID_STOP_COLLECTION, [this] { OnStopDataCollection(); });
}

BOOL CMainFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Menus, accelerators, the tray menu and tool bar buttons all ask the command's state first:
    // a menu opened before a state changed must not run a command that is disabled by now.
    if (lParam == 0 || HIWORD(wParam) == BN_CLICKED) {
        RunCommand(LOWORD(wParam));
        return TRUE;
    }
    return CFrameWnd::OnCommand(wParam, lParam);
}

CQuoriantRTDoc* CMainFrame::GetZorvDocument()
{
    return dynamic_cast<CQuoriantRTDoc*>(GetActiveDocument());
}

// --- exit ---

void CMainFrame::OnExit()
{
    CExitSequence::Exit(*this);
}

void CMainFrame::OnClose()
{
    CExitSequence::Close(*this);
}

bool CMainFrame::SaveModified()
{
    CDocument* document = GetActiveDocument();
    return document == nullptr || document->SaveModified();
}

void CMainFrame::Uninitialise()
{
    if (m_engine != nullptr) {
        m_engine->Uninitialise();
    }
}

void CMainFrame::Destroy()
{
    DestroyWindow();
}

void CMainFrame::OnStartDataCollection()
{
    if (m_engine != nullptr) {
        m_engine->Engine().OnStartDataCollection();
    }
}

void CMainFrame::OnStopDataCollection()
{
    if (m_engine != nullptr) {
        m_engine->Engine().OnStopDataCollection();
    }
}

// --- help ---

void CMainFrame::OnHelpIndex()
{
    // The system's HTML Help viewer shows the help file, owned by the frame; when the first file
    // gives no window, the second is tried.
    std::string unreadable;
    for (const char* name : {"Zorv.chm", "Zorv_a.chm"}) {
        const std::string path = InInstallFolder(name);
        if (!FileExists(path)) {
            continue;
        }
        if (CHtmlHelp::DisplayTopic(m_hWnd, path) != nullptr) {
            return;
        }
        unreadable = unreadable.empty() ? path : unreadable;
    }
    if (!unreadable.empty()) {
        AfxMessageBox("The help file " + unreadable + " cannot be shown.", afx::kMbOk | afx::kMbIconWarning);
        return;
    }
    AfxMessageBox("The help file " + InInstallFolder("Zorv.chm") + " is missing.", afx::kMbOk | afx::kMbIconWarning);
}

// --- grid font and colour ---

void CMainFrame::OnSelectFont()
{
    if (m_quotesView == nullptr || m_compositeView == nullptr || m_templatesView == nullptr) {
        return;
    }
    LOGFONTA font = {};
    m_quotesView->GetGridFont(&font);
    CFontDialog dialog(&font, CF_SCREENFONTS | CF_EFFECTS, this);
    dialog.m_cf.rgbColors = m_quotesView->GetTextColor();
    if (dialog.DoModal() != IDOK) {
        return;
    }
    dialog.GetCurrentFont(&font);
    const COLORREF color = dialog.GetColor();
    for (CZorvGridView* view : GetGridViews()) {
        view->SetGridFont(font);
        view->SetTextColor(color);
    }
    if (!CGridLookStore().Write(font, color)) {
        AfxMessageBox("Unable to store the grid font!", afx::kMbOk | afx::kMbIconWarning);
    }
    UpdateAllDocumentViews();
    for (CZorvGridView* view : GetGridViews()) {
        view->Invalidate();
    }
}

// --- imports ---

void CMainFrame::OnImportVsc()
{
    CQuoriantRTDoc* document = GetZorvDocument();
    if (document == nullptr) {
        return;
    }
    CImportFileDialog dialog(this);
    CVscImport(*document, dialog, [] { AfxHandleSentMessages(); }).Run();
}

// --- find and replace ---

void CMainFrame::OnFindReplace()
{
    CQuoriantRTDoc* document = GetZorvDocument();
    if (document == nullptr) {
        return;
    }
    CFindReplaceDialogs dialogs(this);
    CFindReplaceSymbols(*document, dialogs, dialogs).Run();
}
