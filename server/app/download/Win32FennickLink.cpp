#include "server/app/download/Win32FennickLink.h"

#include "framework/afx/MessageBox.h"
#include "server/app/download/FennickHandOver.h"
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

bool CWin32FennickLink::FileIdentity(const std::string& path, BY_HANDLE_FILE_INFORMATION& info)
{
    // Attributes only: the running program's image is open for execution.
    HANDLE file = ::CreateFileA(path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    const BOOL read = ::GetFileInformationByHandle(file, &info);
    ::CloseHandle(file);
    return read != FALSE;
}

std::string CWin32FennickLink::LongPath(const std::string& path)
{
    char full[MAX_PATH * 2] = {};
    const DWORD fullLength = ::GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
    const std::string absolute = fullLength > 0 && fullLength < sizeof full ? std::string(full, fullLength) : path;
    char expanded[MAX_PATH * 2] = {};
    const DWORD length = ::GetLongPathNameA(absolute.c_str(), expanded, sizeof expanded);
    return length > 0 && length < sizeof expanded ? std::string(expanded, length) : absolute;
}

bool CWin32FennickLink::IsSameFile(const std::string& a, const std::string& b)
{
    BY_HANDLE_FILE_INFORMATION first = {};
    BY_HANDLE_FILE_INFORMATION second = {};
    if (FileIdentity(a, first) && FileIdentity(b, second)) {
        return first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
               first.nFileIndexHigh == second.nFileIndexHigh && first.nFileIndexLow == second.nFileIndexLow;
    }
    return CFennickHandOver::SamePath(LongPath(a), LongPath(b));
}

bool CWin32FennickLink::Send(std::int64_t window, std::uint32_t code, const void* data, std::size_t size,
                             std::uint64_t& answer)
{
    COPYDATASTRUCT copy = {};
    copy.dwData = code;
    copy.cbData = static_cast<DWORD>(size);
    copy.lpData = const_cast<void*>(data);
    DWORD_PTR result = 0;
    const bool sent = ::SendMessageTimeoutA(Window(window), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&copy),
                                            SMTO_ABORTIFHUNG, kSendTimeout, &result) != 0;
    answer = sent ? static_cast<std::uint64_t>(result) : 0;
    return sent;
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
