#include "server/app/tests/MainWindowDriver.h"

#include "framework/testing/Controls.h"
#include "framework/testing/FileText.h"
#include "framework/testing/LeftoverCopies.h"
#include "framework/testing/ProcessList.h"
#include "framework/testing/Registry.h"
#include "framework/testing/RemoteBuffer.h"
#include "framework/testing/WindowSearch.h"
#include "server/app/res/resource.h"

#include <commctrl.h>
#include <cctype>
#include <cstdio>

#include <fstream>

namespace zorv_driver {

using namespace gui_driver;

const char kOptionsKey[] = "Software\\Kestrane Software\\Quoriant RT\\3.2\\TWS\\Options";

namespace {

// The outlook bar is the splitter's child with this id.
constexpr int kOutlookBarId = 1;
// Height of the bar's item images (res/outbar.bmp).
constexpr int kOutlookImageHeight = 32;

struct SChildSearch {
    const char* className;
    int command;
    HWND found;
};

HWND FindShownChild(HWND frame, const char* className, int command)
{
    SChildSearch search = {className, command, nullptr};
    ::EnumChildWindows(
        frame,
        [](HWND child, LPARAM context) -> BOOL {
            auto* search = reinterpret_cast<SChildSearch*>(context);
            if (GetClassName(child) != search->className || !::IsWindowVisible(child)) {
                return TRUE;
            }
            // A tool bar answers -1 for a command it has no button for.
            if (search->command != 0 && ::SendMessageA(child, TB_GETSTATE, search->command, 0) == -1) {
                return TRUE;
            }
            search->found = child;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

}  // namespace

std::string InstallFolder()
{
    return gui_driver::GetBuildPath(ZORV_TEST_INSTALL_FOLDER);
}

std::string SamplePath()
{
    return InstallFolder() + "\\samples\\Sample.qvs";
}

bool CZorvServer::Start()
{
    return Start(gui_driver::GetBuildPath(ZORV_PROGRAM));
}

bool CZorvServer::Start(const std::string& program)
{
    if (m_process.Start("\"" + program + "\" /nologo", InstallFolder())) {
        return true;
    }
    std::fprintf(stderr, "cannot start %s: error %lu\n", program.c_str(), ::GetLastError());
    return false;
}

HWND CZorvServer::WaitForMainWindow(const std::string& caption)
{
    m_window = FindTopWindow(m_process.GetPid(), "", caption, kProgramStartTimeoutMs);
    if (m_window == nullptr) {
        std::fprintf(stderr, "no window '%s' within %lu s: %s; zorv copies running: %s\n", caption.c_str(),
                     kProgramStartTimeoutMs / 1000,
                     DescribeTopWindows(m_process.GetPid()).c_str(),
                     DescribeProcesses(FindProcesses("zorv.exe")).c_str());
        return nullptr;
    }
    WaitUntil([this] { return ::IsWindowEnabled(ShownList()) != FALSE; });
    return m_window;
}

HWND CZorvServer::ShownList() const
{
    return m_window != nullptr ? FindShownList(m_window) : nullptr;
}

CRestoredFile::CRestoredFile(std::string path)
    : m_path(std::move(path)), m_bytes(ReadFileText(m_path).value_or(std::string()))
{
}

CRestoredFile::~CRestoredFile()
{
    std::ofstream(m_path, std::ios::binary | std::ios::trunc) << m_bytes;
}

bool SetAutoLoad(const std::string& path)
{
    return WriteRegString(kOptionsKey, "defaultCfg", path) && WriteRegDword(kOptionsKey, "autoLoad", 1);
}

void UseInstallFolder(const std::string& folder)
{
    ::SetEnvironmentVariableA("QuoriantStartPath", folder.c_str());
}

HWND FindShownList(HWND frame)
{
    return FindShownChild(frame, "SysListView32", 0);
}

bool ClickOutlookBarItem(HWND frame, int item)
{
    HWND bar = FindChild(frame, kOutlookBarId);
    RECT client = {};
    if (bar == nullptr || !::GetClientRect(bar, &client)) {
        return false;
    }
    // The open first folder's caption is on top; the items follow it, each an image above a
    // line of text.
    const int caption = ::GetSystemMetrics(SM_CYMENU) + 6;
    const int itemHeight = kOutlookImageHeight + ::GetSystemMetrics(SM_CYMENU) + 16;
    ClickAt(bar, POINT{(client.left + client.right) / 2, caption + item * itemHeight + itemHeight / 2});
    return true;
}

HWND FindShownToolBarWith(HWND frame, int command)
{
    return FindShownChild(frame, "ToolbarWindow32", command);
}

bool ChooseGridFont(HWND frame, DWORD pid, const std::string& face, const std::string& style, const std::string& size)
{
    // The font dialog's face, style and size boxes.
    constexpr int kFaceBox = 0x470;
    constexpr int kStyleBox = 0x471;
    constexpr int kSizeBox = 0x472;
    PostCommand(frame, ID_SELECT_FONT);
    HWND dialog = FindTopWindow(pid, "#32770", "Font");
    if (dialog == nullptr || !SelectComboText(FindChild(dialog, kFaceBox), face) ||
        !SelectComboText(FindChild(dialog, kStyleBox), style) || !SelectComboText(FindChild(dialog, kSizeBox), size)) {
        return false;
    }
    ClickButton(FindChild(dialog, IDOK));
    return WaitUntil([dialog] { return !::IsWindow(dialog); });
}

std::vector<std::vector<std::string>> StatusBarTexts(HWND frame)
{
    std::vector<HWND> bars;
    ::EnumChildWindows(
        frame,
        [](HWND child, LPARAM context) -> BOOL {
            if (GetClassName(child) == STATUSCLASSNAMEA) {
                reinterpret_cast<std::vector<HWND>*>(context)->push_back(child);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&bars));
    constexpr std::size_t kTextSize = 512;
    CRemoteBuffer buffer(GetWindowPid(frame), kTextSize);
    std::vector<std::vector<std::string>> texts;
    for (HWND bar : bars) {
        std::vector<std::string>& panes = texts.emplace_back();
        const int count = static_cast<int>(::SendMessageA(bar, SB_GETPARTS, 0, 0));
        for (int pane = 0; pane < count && buffer.IsValid(); ++pane) {
            char text[kTextSize] = {};
            if (LOWORD(::SendMessageA(bar, SB_GETTEXTLENGTHA, pane, 0)) < kTextSize) {
                ::SendMessageA(bar, SB_GETTEXTA, pane, reinterpret_cast<LPARAM>(buffer.GetAddress()));
                buffer.Read(0, text, kTextSize - 1);
            }
            panes.emplace_back(text);
        }
    }
    return texts;
}

bool WaitForSymbolCount(HWND frame)
{
    const std::string label = "Symbols: ";
    return WaitUntil([&] {
        for (const std::vector<std::string>& bar : StatusBarTexts(frame)) {
            for (const std::string& text : bar) {
                if (text.size() > label.size() && text.compare(0, label.size(), label) == 0 &&
                    std::isdigit(static_cast<unsigned char>(text[label.size()]))) {
                    return true;
                }
            }
        }
        return false;
    });
}

HWND FindPopupMenu(DWORD pid, DWORD timeoutMs)
{
    return FindTopWindow(pid, "#32768", "", timeoutMs);
}

HWND OpenTrayMenu(HWND frame, DWORD pid)
{
    // The icon's notification, as the shell sends it for a right click on the icon (id 1).
    static const UINT kTrayMessage = ::RegisterWindowMessageA("TASKBARMESSAGE");
    ::PostMessageA(frame, kTrayMessage, 1, WM_RBUTTONUP);
    return FindPopupMenu(pid);
}

void ChooseMenuItem(HWND menu, int index)
{
    for (int i = 0; i <= index; ++i) {
        ::PostMessageA(menu, WM_KEYDOWN, VK_DOWN, 0);
    }
    ::PostMessageA(menu, WM_KEYDOWN, VK_RETURN, 0);
}

bool WaitForNoServer(DWORD timeoutMs)
{
    // A server that an earlier case or test program left behind is ended, and the loader it
    // started with it: the next one would refuse to start beside it.
    EndLeftoverCopies("zorv.exe");
    EndLeftoverCopies("fnk.exe");
    const auto noServer = [] {
        HANDLE event = ::OpenEventA(SYNCHRONIZE, FALSE, "DODURE__EVENT");
        if (event == nullptr) {
            return true;
        }
        ::CloseHandle(event);
        return false;
    };
    if (WaitUntil(noServer, timeoutMs)) {
        return true;
    }
    std::fprintf(stderr, "the server's event DODURE__EVENT is still there after %lu ms; zorv copies running: %s\n",
                 timeoutMs, DescribeProcesses(FindProcesses("zorv.exe")).c_str());
    return false;
}

bool ForgetSettings()
{
    if (!WaitForNoServer()) {
        return false;
    }
    DeleteRegTree("Software\\Kestrane Software");
    DeleteRegTree("Software\\Quoriant RT 3.0 for IB");
    return true;
}

}  // namespace zorv_driver
