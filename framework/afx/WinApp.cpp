#include "framework/afx/WinApp.h"

#include "framework/afx/AfxRes.h"
#include "framework/afx/AfxString.h"
#include "framework/afx/AppName.h"
#include "framework/afx/CmdUI.h"
#include "framework/afx/CommandLineInfo.h"
#include "framework/afx/DocTemplate.h"
#include "framework/afx/FileDialog.h"
#include "framework/afx/FrameWnd.h"
#include "framework/afx/ProgramFileName.h"
#include "framework/afx/WindowMessageBox.h"

#include <commdlg.h>

namespace {

CWinApp* g_app = nullptr;

constexpr UINT kAppTitleStringId = 57344;
const char kRecentFileSection[] = "Recent File List";
// Registry strings are read in one go up to this size; longer values count as unreadable.
constexpr DWORD kMaxProfileValue = 64 * 1024;

std::string ProgramPath()
{
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    return path;
}

// Messages after which the idle work is worth doing again: not paints, caret blinks or mouse
// moves that did not move.
bool IsIdleMessage(const MSG& msg)
{
    static POINT lastPoint = {-1, -1};
    static UINT lastMessage = 0;
    if (msg.message == WM_PAINT || msg.message == 0x0118 /* caret blink */) {
        return false;
    }
    if (msg.message == WM_MOUSEMOVE || msg.message == WM_NCMOUSEMOVE) {
        const bool same = msg.message == lastMessage && msg.pt.x == lastPoint.x && msg.pt.y == lastPoint.y;
        lastPoint = msg.pt;
        lastMessage = msg.message;
        return !same;
    }
    return true;
}

bool SetKeyString(HKEY root, const std::string& path, const std::string& value)
{
    HKEY key = nullptr;
    if (::RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS) {
        return false;
    }
    const LONG written = ::RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                          static_cast<DWORD>(value.size() + 1));
    ::RegCloseKey(key);
    return written == ERROR_SUCCESS;
}

}  // namespace

CWinApp* AfxGetApp()
{
    return g_app;
}

CWnd* AfxGetMainWnd()
{
    return g_app != nullptr ? g_app->m_pMainWnd : nullptr;
}

CWinApp::CWinApp(const char* appName)
{
    g_app = this;
    if (appName != nullptr) {
        m_pszAppName = appName;
    } else {
        m_pszAppName = AfxLoadString(kAppTitleStringId);
        if (m_pszAppName.empty()) {
            m_pszAppName = AfxProgramFileName();
        }
    }
    m_pszProfileName = m_pszAppName;
    AfxSetAppName(m_pszAppName);
    AddCommand(ID_FILE_NEW, [this] { OnFileNew(); });
    AddCommand(ID_FILE_OPEN, [this] { OnFileOpen(); });
    AddCommand(ID_FILE_PRINT_SETUP, [this] { OnFilePrintSetup(); });
    AddCommand(ID_APP_EXIT, [this] { OnAppExit(); });
}

CWinApp::~CWinApp()
{
    m_templates.clear();
    if (g_app == this) {
        g_app = nullptr;
    }
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::ExitInstance()
{
    SaveRecentFileList();
    return 0;
}

int CWinApp::Run()
{
    MSG msg = {};
    bool idle = true;
    LONG idleCount = 0;
    for (;;) {
        while (idle && !::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!OnIdle(idleCount++)) {
                idle = false;
            }
        }
        const BOOL got = ::GetMessageA(&msg, nullptr, 0, 0);
        if (got == 0 || got == -1) {
            break;
        }
        if (!PreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        if (IsIdleMessage(msg)) {
            idle = true;
            idleCount = 0;
        }
    }
    const int exitCode = ExitInstance();
    return msg.message == WM_QUIT && exitCode == 0 ? static_cast<int>(msg.wParam) : exitCode;
}

BOOL CWinApp::PreTranslateMessage(MSG* msg)
{
    HWND mainWindow = m_pMainWnd != nullptr ? m_pMainWnd->GetSafeHwnd() : nullptr;
    bool passedMain = false;
    for (HWND window = msg->hwnd; window != nullptr; window = ::GetParent(window)) {
        CWnd* object = CWnd::FromHandlePermanent(window);
        if (object != nullptr && object->PreTranslateMessage(msg)) {
            return TRUE;
        }
        if (window == mainWindow) {
            passedMain = true;
            break;
        }
    }
    // A message of a window outside the main window's family still knows its accelerators.
    if (!passedMain && mainWindow != nullptr && msg->hwnd == nullptr) {
        return m_pMainWnd->PreTranslateMessage(msg);
    }
    return FALSE;
}

BOOL CWinApp::OnIdle(LONG count)
{
    if (count == 0) {
        if (auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd); frame != nullptr && frame->GetSafeHwnd() != nullptr) {
            frame->OnIdleUpdateCmdUI();
        }
    }
    return FALSE;
}

void CWinApp::SetRegistryKey(const std::string& key)
{
    m_pszRegistryKey = key;
    m_pszProfileName = m_pszAppName;
}

std::string CWinApp::GetAppRegistryPath() const
{
    return "Software\\" + m_pszRegistryKey + "\\" + m_pszProfileName;
}

HKEY CWinApp::OpenSectionKey(const std::string& section, bool create) const
{
    if (m_pszRegistryKey.empty()) {
        return nullptr;
    }
    const std::string path = GetAppRegistryPath() + "\\" + section;
    HKEY key = nullptr;
    const LONG opened = create ? ::RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0,
                                                   KEY_READ | KEY_WRITE, nullptr, &key, nullptr)
                               : ::RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key);
    return opened == ERROR_SUCCESS ? key : nullptr;
}

UINT CWinApp::GetProfileInt(const std::string& section, const std::string& entry, int defaultValue) const
{
    HKEY key = OpenSectionKey(section, false);
    if (key == nullptr) {
        return static_cast<UINT>(defaultValue);
    }
    DWORD type = 0;
    DWORD value = 0;
    DWORD size = sizeof value;
    const LONG read = ::RegQueryValueExA(key, entry.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
    ::RegCloseKey(key);
    return read == ERROR_SUCCESS && type == REG_DWORD && size == sizeof value ? value : static_cast<UINT>(defaultValue);
}

BOOL CWinApp::WriteProfileInt(const std::string& section, const std::string& entry, int value)
{
    HKEY key = OpenSectionKey(section, true);
    if (key == nullptr) {
        return FALSE;
    }
    const DWORD data = static_cast<DWORD>(value);
    const LONG written = ::RegSetValueExA(key, entry.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data),
                                          sizeof data);
    ::RegCloseKey(key);
    return written == ERROR_SUCCESS;
}

std::string CWinApp::GetProfileString(const std::string& section, const std::string& entry,
                                      const std::string& defaultValue) const
{
    HKEY key = OpenSectionKey(section, false);
    if (key == nullptr) {
        return defaultValue;
    }
    DWORD type = 0;
    DWORD size = 0;
    std::string value = defaultValue;
    if (::RegQueryValueExA(key, entry.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
        (type == REG_SZ || type == REG_EXPAND_SZ) && size <= kMaxProfileValue) {
        std::string buffer(size + 1, '\0');
        if (::RegQueryValueExA(key, entry.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &size) ==
            ERROR_SUCCESS) {
            // The stored value need not end with a NUL; the buffer has one more byte.
            value.assign(buffer.c_str());
        }
    }
    ::RegCloseKey(key);
    return value;
}

BOOL CWinApp::WriteProfileString(const std::string& section, const std::string& entry, const std::string& value)
{
    HKEY key = OpenSectionKey(section, true);
    if (key == nullptr) {
        return FALSE;
    }
    const LONG written = ::RegSetValueExA(key, entry.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                          static_cast<DWORD>(value.size() + 1));
    ::RegCloseKey(key);
    return written == ERROR_SUCCESS;
}

BOOL CWinApp::GetProfileBinary(const std::string& section, const std::string& entry, std::vector<BYTE>& data) const
{
    HKEY key = OpenSectionKey(section, false);
    if (key == nullptr) {
        return FALSE;
    }
    DWORD type = 0;
    DWORD size = 0;
    BOOL ok = FALSE;
    if (::RegQueryValueExA(key, entry.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS && type == REG_BINARY &&
        size <= kMaxProfileValue) {
        data.assign(size, 0);
        ok = ::RegQueryValueExA(key, entry.c_str(), nullptr, &type, data.data(), &size) == ERROR_SUCCESS;
        data.resize(size);
    }
    ::RegCloseKey(key);
    return ok;
}

BOOL CWinApp::WriteProfileBinary(const std::string& section, const std::string& entry, const void* data, UINT size)
{
    HKEY key = OpenSectionKey(section, true);
    if (key == nullptr) {
        return FALSE;
    }
    const LONG written =
        ::RegSetValueExA(key, entry.c_str(), 0, REG_BINARY, static_cast<const BYTE*>(data), static_cast<DWORD>(size));
    ::RegCloseKey(key);
    return written == ERROR_SUCCESS;
}

void CWinApp::LoadStdProfileSettings(UINT maxEntries)
{
    m_recentFiles = std::make_unique<CRecentFileList>(maxEntries);
    m_recentFiles->ReadFrom([this](const std::string& entry) { return GetProfileString(kRecentFileSection, entry); });
}

void CWinApp::AddToRecentFileList(const std::string& path)
{
    if (m_recentFiles == nullptr || path.empty()) {
        return;
    }
    // The list keeps full paths, so the same file opened by a relative name is one entry.
    char full[MAX_PATH * 2] = {};
    const DWORD length = ::GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
    m_recentFiles->Add(length > 0 && length < sizeof full ? std::string(full) : path);
    SaveRecentFileList();
}

void CWinApp::SaveRecentFileList()
{
    if (m_recentFiles == nullptr) {
        return;
    }
    m_recentFiles->WriteTo([this](const std::string& entry, const std::string& value) {
        if (value.empty()) {
            HKEY key = OpenSectionKey(kRecentFileSection, false);
            if (key != nullptr) {
                ::RegDeleteValueA(key, entry.c_str());
                ::RegCloseKey(key);
            }
        } else {
            WriteProfileString(kRecentFileSection, entry, value);
        }
    });
}

void CWinApp::UpdateRecentFileMenu(HMENU menu) const
{
    if (m_recentFiles == nullptr) {
        return;
    }
    int place = -1;
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
        const UINT id = ::GetMenuItemID(menu, i);
        if (id >= ID_FILE_MRU_FIRST && id <= ID_FILE_MRU_LAST) {
            if (place < 0) {
                place = i;
            }
            ::DeleteMenu(menu, static_cast<UINT>(i), MF_BYPOSITION);
            --i;
        }
    }
    if (place < 0) {
        return;
    }
    if (m_recentFiles->GetCount() == 0) {
        ::InsertMenuA(menu, static_cast<UINT>(place), MF_BYPOSITION | MF_STRING | MF_GRAYED, ID_FILE_MRU_FIRST,
                      "Recent File");
        return;
    }
    for (size_t i = 0; i < m_recentFiles->GetCount(); ++i) {
        ::InsertMenuA(menu, static_cast<UINT>(place) + static_cast<UINT>(i), MF_BYPOSITION | MF_STRING,
                      ID_FILE_MRU_FIRST + i, m_recentFiles->GetMenuText(i).c_str());
    }
}

void CWinApp::OpenRecentFile(size_t index)
{
    if (m_recentFiles == nullptr || index >= m_recentFiles->GetCount()) {
        return;
    }
    const std::string path = (*m_recentFiles)[index];
    if (OpenDocumentFile(path) == nullptr) {
        // A file that no longer opens leaves the list; the same index now names another file.
        for (size_t i = 0; i < m_recentFiles->GetCount(); ++i) {
            if ((*m_recentFiles)[i] == path) {
                m_recentFiles->Remove(i);
                break;
            }
        }
        SaveRecentFileList();
    }
}

bool CWinApp::OnCmdMsg(unsigned id, int code, CCmdUI* cmdUI)
{
    if (id >= ID_FILE_MRU_FIRST && id <= ID_FILE_MRU_LAST && m_recentFiles != nullptr) {
        const size_t index = id - ID_FILE_MRU_FIRST;
        if (code == kUpdateCommandUi) {
            if (cmdUI != nullptr) {
                cmdUI->Enable(index < m_recentFiles->GetCount());
            }
            return true;
        }
        if (code == kCommand) {
            OpenRecentFile(index);
            return true;
        }
    }
    return DispatchOwn(id, code, cmdUI);
}

void CWinApp::AddDocTemplate(CDocTemplate* docTemplate)
{
    if (docTemplate != nullptr) {
        m_templates.emplace_back(docTemplate);
    }
}

CDocument* CWinApp::OpenDocumentFile(const std::string& path)
{
    if (m_templates.empty()) {
        return nullptr;
    }
    // The template whose extension the file has; the first one otherwise.
    CDocTemplate* chosen = m_templates.front().get();
    for (const auto& docTemplate : m_templates) {
        const std::string extension = docTemplate->GetDocString(CDocTemplate::filterExt);
        if (!extension.empty() && path.size() >= extension.size() &&
            ::lstrcmpiA(path.substr(path.size() - extension.size()).c_str(), extension.c_str()) == 0) {
            chosen = docTemplate.get();
            break;
        }
    }
    return chosen->OpenDocumentFile(path);
}

void CWinApp::ParseCommandLine(CCommandLineInfo& info)
{
    std::vector<std::string> arguments = CCommandLineInfo::SplitCommandLine(::GetCommandLineA());
    if (!arguments.empty()) {
        arguments.erase(arguments.begin());  // the program itself
    }
    info.ParseArguments(arguments);
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& info)
{
    switch (info.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        OnFileNew();
        return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen:
        return OpenDocumentFile(info.m_strFileName) != nullptr;
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo:
        // A print from the shell shows no window: the document is printed and the program ends.
        m_nCmdShow = SW_HIDE;
        if (OpenDocumentFile(info.m_strFileName) != nullptr && m_pMainWnd != nullptr) {
            if (info.m_nShellCommand == CCommandLineInfo::FilePrintTo) {
                m_printer.Select(info.m_strPrinterName, info.m_strDriverName, info.m_strPortName);
            }
            m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
            m_pMainWnd->SendMessage(WM_CLOSE);
        }
        return FALSE;
    default:
        return TRUE;
    }
}

void CWinApp::EnableShellOpen()
{
    m_shellOpen = true;
}

void CWinApp::RegisterShellFileTypes(BOOL printVerbs)
{
    // Per user, so registering needs no administrator rights.
    const std::string classes = "Software\\Classes\\";
    const std::string program = ProgramPath();
    for (const auto& docTemplate : m_templates) {
        const std::string typeId = docTemplate->GetDocString(CDocTemplate::regFileTypeId);
        if (typeId.empty()) {
            continue;
        }
        const std::string typeKey = classes + typeId;
        SetKeyString(HKEY_CURRENT_USER, typeKey, docTemplate->GetDocString(CDocTemplate::regFileTypeName));
        SetKeyString(HKEY_CURRENT_USER, typeKey + "\\DefaultIcon", program + ",0");
        SetKeyString(HKEY_CURRENT_USER, typeKey + "\\shell\\open\\command", "\"" + program + "\" \"%1\"");
        if (printVerbs) {
            SetKeyString(HKEY_CURRENT_USER, typeKey + "\\shell\\print\\command", "\"" + program + "\" /p \"%1\"");
            SetKeyString(HKEY_CURRENT_USER, typeKey + "\\shell\\printto\\command",
                         "\"" + program + "\" /pt \"%1\" \"%2\" \"%3\" \"%4\"");
        }
        const std::string extension = docTemplate->GetDocString(CDocTemplate::filterExt);
        if (!extension.empty()) {
            SetKeyString(HKEY_CURRENT_USER, classes + extension, typeId);
        }
    }
}

void CWinApp::OnFileNew()
{
    if (!m_templates.empty()) {
        m_templates.front()->OpenDocumentFile(std::string());
    }
}

void CWinApp::OnFileOpen()
{
    std::string filter;
    for (const auto& docTemplate : m_templates) {
        filter += docTemplate->GetFilterEntry();
    }
    filter += "All Files (*.*)|*.*||";
    CFileDialog dialog(TRUE, std::string(), std::string(), OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, filter);
    if (dialog.DoModal() == IDOK) {
        OpenDocumentFile(dialog.GetPathName());
    }
}

void CWinApp::OnFilePrintSetup()
{
    // The choice is kept: the next print and preview use the printer and paper chosen here.
    PRINTDLGA setup = {};
    setup.hwndOwner = m_pMainWnd != nullptr ? m_pMainWnd->GetSafeHwnd() : nullptr;
    setup.Flags = PD_PRINTSETUP;
    m_printer.RunDialog(setup);
}

void CWinApp::OnAppExit()
{
    if (m_pMainWnd != nullptr) {
        m_pMainWnd->PostMessage(WM_CLOSE);
    }
}

int AfxWinMain(HINSTANCE, int showCommand)
{
    AfxInstallWindowMessageBox();
    CWinApp* app = AfxGetApp();
    if (app == nullptr) {
        return -1;
    }
    app->m_nCmdShow = showCommand;
    if (!app->InitInstance()) {
        return app->ExitInstance();
    }
    return app->Run();
}
