#include "server/app/download/Win32FennickLink.h"

#include "framework/afx/MessageBox.h"
#include "server/feed/logging/LogTrace.h"

#include <cstring>

CWin32FennickLink::~CWin32FennickLink()
{
    CloseReadyEvent();
}

bool CWin32FennickLink::StartProgram(const std::string& path, const std::string& folder, unsigned long& error)
{
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!::CreateProcessA(path.c_str(), nullptr, nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS, nullptr,
                          folder.empty() ? nullptr : folder.c_str(), &startup, &process)) {
        error = ::GetLastError();
        return false;
    }
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return true;
}

bool CWin32FennickLink::OpenReadyEvent()
{
    CloseReadyEvent();
    m_event = ::OpenEventA(EVENT_ALL_ACCESS, FALSE, kEventName);
    return m_event != nullptr;
}

void CWin32FennickLink::CloseReadyEvent()
{
    if (m_event != nullptr) {
        ::CloseHandle(m_event);
        m_event = nullptr;
    }
}

void CWin32FennickLink::Sleep(unsigned milliseconds)
{
    ::Sleep(milliseconds);
}

bool CWin32FennickLink::ReadMapping(std::uint32_t& stored)
{
    HANDLE mapping = ::OpenFileMappingA(FILE_MAP_READ, FALSE, kMappingName);
    if (mapping == nullptr) {
        return false;
    }
    // Only the first four bytes matter; a view of the whole mapping is at least a page long.
    const void* view = ::MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0);
    if (view != nullptr) {
        std::memcpy(&stored, view, sizeof stored);
        ::UnmapViewOfFile(view);
    }
    ::CloseHandle(mapping);
    return view != nullptr;
}

bool CWin32FennickLink::GetWindowProgram(std::int64_t window, std::string& programPath)
{
    HWND hwnd = Window(window);
    DWORD processId = 0;
    if (!::IsWindow(hwnd) || ::GetWindowThreadProcessId(hwnd, &processId) == 0) {
        return false;
    }
    HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    if (process == nullptr) {
        return false;
    }
    char path[MAX_PATH * 2] = {};
    DWORD size = sizeof path;
    const BOOL found = ::QueryFullProcessImageNameA(process, 0, path, &size);
    ::CloseHandle(process);
    if (!found) {
        return false;
    }
    programPath.assign(path, size);
    return true;
}

void CWin32FennickLink::Send(std::int64_t window, std::uint32_t code, const void* data, std::size_t size)
{
    COPYDATASTRUCT copy = {};
    copy.dwData = code;
    copy.cbData = static_cast<DWORD>(size);
    copy.lpData = const_cast<void*>(data);
    DWORD_PTR answer = 0;
    ::SendMessageTimeoutA(Window(window), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&copy), SMTO_ABORTIFHUNG,
                          kSendTimeout, &answer);
}

void CWin32FennickLink::Activate(std::int64_t window)
{
    ::SetForegroundWindow(Window(window));
}

void CWin32FennickLink::Trace(const std::string& className, const std::string& function, const std::string& text)
{
    LogTrace(className.c_str(), function.c_str(), text.c_str());
}

void CWin32FennickLink::Message(const std::string& text)
{
    AfxMessageBox(text);
}
