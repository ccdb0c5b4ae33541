// desktop-run [--status FILE] [--name NAME] [WxH] PROGRAM [ARGS...]: runs PROGRAM, on a Wine
// virtual desktop of that size when one is named, and returns its exit code, its console being
// ours. tools/wine-run.sh starts every program through it.
//
// A program started from a Unix shell always lands on the default desktop; only a Windows
// parent can name another one (STARTUPINFO::lpDesktop). Each run has a desktop of its own,
// "zorv-WxH-PID" (our process id), whose size is written to Wine's Explorer\Desktops key first,
// so the first process that uses it boots it as a virtual desktop of that size, and every later
// program started from PROGRAM inherits it. Tests that run side by side must not share one:
// they would take the foreground, the focus and the mouse capture from one another (a click
// sent to a button is lost when another program's window takes the capture between its button
// down and up). The desktop closes by itself a moment after its last program ends, and its
// size is taken out of the key again. With --name the desktop is "NAME" instead, for runs that
// must meet on one desktop: a program started later on it sees the windows of the first (the
// run command's taskkill closes zorv through its windows).
//
// With --status, PROGRAM's exit code is also written to FILE (decimal) as soon as it is known.
// Wine's server sends SIGKILL to a process whose Unix side has not gone within half a second
// of its last thread's end, and on a loaded machine a process that has finished its work can
// take that long to go: its Unix exit status then says "killed" although the program returned
// 0. The file holds what the program returned, whatever happens to our own exit afterwards.
//
// The desktop (the default one too) is booted from here before the program starts, and the
// program starts once the desktop's explorer owns the desktop window: Wine waits only a limited
// time for the explorer it starts, which a loaded machine can exceed, and a program should not
// make its first window before its desktop is there. So the explorer is never a process the
// program started, and never belongs to its job.
//
// When the program has ended, whatever it started and left running is named on stderr and
// ended with the job, at once: a test runner waits for every process that holds the output
// it reads, so a left-over loader or server would keep a finished test "running" until its
// timeout.
#include "framework/testing/ProcessList.h"

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The rest of a command line after its first token (quoted or plain), spaces skipped.
const char* SkipToken(const char* line)
{
    while (*line == ' ' || *line == '\t') {
        ++line;
    }
    if (*line == '"') {
        ++line;
        while (*line != '\0' && *line != '"') {
            ++line;
        }
        if (*line == '"') {
            ++line;
        }
    } else {
        while (*line != '\0' && *line != ' ' && *line != '\t') {
            ++line;
        }
    }
    while (*line == ' ' || *line == '\t') {
        ++line;
    }
    return line;
}

// One token of a command line, from `from` up to `to`, without its quotes and trailing blanks.
std::string TokenText(const char* from, const char* to)
{
    std::string text(from, to);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.pop_back();
    }
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
        text = text.substr(1, text.size() - 2);
    }
    return text;
}

bool IsDesktopSize(const std::string& text)
{
    unsigned width = 0;
    unsigned height = 0;
    char end = 0;
    return std::sscanf(text.c_str(), "%ux%u%c", &width, &height, &end) == 2 && width >= 320 && height >= 200 &&
           width <= 8192 && height <= 8192;
}

// The Windows form of a Unix path ("/work/x.exe"), through Wine's own mapping of drives; any
// other text unchanged.
std::string WindowsPath(const std::string& path)
{
    using ToDos = WCHAR* (*)(const char*);
    const auto toDos = reinterpret_cast<ToDos>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleA("kernel32.dll"), "wine_get_dos_file_name")));
    if (path.empty() || path[0] != '/' || toDos == nullptr) {
        return path;
    }
    WCHAR* wide = toDos(path.c_str());
    if (wide == nullptr) {
        return path;
    }
    char narrow[MAX_PATH * 2] = {};
    ::WideCharToMultiByte(CP_ACP, 0, wide, -1, narrow, sizeof narrow, nullptr, nullptr);
    ::HeapFree(::GetProcessHeap(), 0, wide);
    return narrow;
}

// The program's command line: its first token as a Windows path, quoted, then its arguments.
std::string ProgramCommandLine(const char* programAndArgs)
{
    const char* args = SkipToken(programAndArgs);
    std::string line = "\"" + WindowsPath(TokenText(programAndArgs, args)) + "\"";
    if (*args != '\0') {
        line += ' ';
        line += args;
    }
    return line;
}

void ForgetDesktopSize(const std::string& name)
{
    HKEY key = nullptr;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Wine\\Explorer\\Desktops", 0, KEY_SET_VALUE, &key) ==
        ERROR_SUCCESS) {
        ::RegDeleteValueA(key, name.c_str());
        ::RegCloseKey(key);
    }
}

bool RegisterDesktopSize(const std::string& name, const std::string& size)
{
    HKEY key = nullptr;
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Wine\\Explorer\\Desktops", 0, nullptr, 0, KEY_SET_VALUE,
                          nullptr, &key, nullptr) != ERROR_SUCCESS) {
        return false;
    }
    const LONG result = ::RegSetValueExA(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(size.c_str()),
                                         static_cast<DWORD>(size.size() + 1));
    ::RegCloseKey(key);
    return result == ERROR_SUCCESS;
}

// How long the desktop's explorer may take to start on a loaded machine before we say so.
constexpr DWORD kDesktopReadyMs = 120000;
// How long the programs left in the job may take to go once ended.
constexpr DWORD kLeftoversGoneMs = 30000;
// How often the programs the program started are gathered while it runs.
constexpr DWORD kGatherPeriodMs = 250;

// Waits until the desktop window belongs to the explorer's thread, that is until the explorer
// is up: Wine itself waits for it only a limited time before it goes on.
bool WaitForDesktopOwner(HWND desktopWindow)
{
    const ULONGLONG end = ::GetTickCount64() + kDesktopReadyMs;
    while (::GetWindowThreadProcessId(desktopWindow, nullptr) == 0) {
        if (::GetTickCount64() >= end) {
            return false;
        }
        ::Sleep(50);
    }
    return true;
}

// Boots the desktop from here, outside the program's job: Wine starts the desktop's explorer
// from the first process that asks for the desktop window, and an explorer inside a job would
// die with that job while other programs still use the desktop. An empty name is the desktop
// we run on (the default one).
void BootDesktop(const std::string& name)
{
    if (!name.empty()) {
        HDESK desktop = ::CreateDesktopA(name.c_str(), nullptr, nullptr, 0, GENERIC_ALL, nullptr);
        if (desktop == nullptr || !::SetThreadDesktop(desktop)) {
            return;
        }
    }
    HWND desktopWindow = ::GetDesktopWindow();
    if (desktopWindow == nullptr || !WaitForDesktopOwner(desktopWindow)) {
        std::fprintf(stderr, "desktop-run: the desktop %s has no explorer after %lu s; starting the program anyway\n",
                     name.empty() ? "(default)" : name.c_str(), kDesktopReadyMs / 1000);
    }
}

// A job that ends the program when we end, so a test runner that kills us leaves nothing behind.
HANDLE CreateKillOnCloseJob()
{
    HANDLE job = ::CreateJobObjectA(nullptr, nullptr);
    if (job != nullptr) {
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
        limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
        ::SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits);
    }
    return job;
}

struct Request {
    std::string statusFile;  // Windows path, or empty
    std::string name;        // the desktop's name, or empty for one of our own
    std::string size;        // "WxH", or empty for the desktop we run on
    const char* programAndArgs = "";
};

// When the token at `token` is `option`, its value goes to `value` and `token` moves past
// both. False for the option without a value.
bool TakeOption(const char*& token, const char* option, std::string& value)
{
    const char* next = SkipToken(token);
    if (TokenText(token, next) != option) {
        return true;
    }
    token = next;
    next = SkipToken(token);
    value = TokenText(token, next);
    token = next;
    return !value.empty();
}

bool ParseCommandLine(const char* line, Request& request)
{
    const char* token = SkipToken(line);
    if (!TakeOption(token, "--status", request.statusFile) || !TakeOption(token, "--name", request.name)) {
        return false;
    }
    request.statusFile = WindowsPath(request.statusFile);
    const char* next = SkipToken(token);
    if (IsDesktopSize(TokenText(token, next))) {
        request.size = TokenText(token, next);
        token = next;
    }
    request.programAndArgs = token;
    return *token != '\0';
}

void WriteStatus(const std::string& path, DWORD exitCode)
{
    if (path.empty()) {
        return;
    }
    HANDLE file = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "desktop-run: cannot write %s (error %lu)\n", path.c_str(), ::GetLastError());
        return;
    }
    const std::string text = std::to_string(exitCode) + "\n";
    DWORD written = 0;
    ::WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    ::CloseHandle(file);
}

// Starts the program suspended, on `desktop` when one is named (booting it first).
bool StartProgram(const Request& request, std::string desktop, PROCESS_INFORMATION& process)
{
    std::string commandLine = ProgramCommandLine(request.programAndArgs);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.lpDesktop = desktop.empty() ? nullptr : desktop.data();
    // Wine ends a desktop's explorer when the desktop's last program leaves; a program started
    // on it just then fails to start (ERROR_INTERNAL_ERROR) before it runs a line. The desktop
    // is booted again and the start tried again, for a few seconds; the program has not run.
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (attempt > 0) {
            ::Sleep(250);
        }
        BootDesktop(desktop);
        if (::CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr, nullptr,
                             &startup, &process)) {
            return true;
        }
        if (::GetLastError() != ERROR_INTERNAL_ERROR) {
            break;
        }
    }
    std::fprintf(stderr, "desktop-run: cannot start %s (error %lu)\n", commandLine.c_str(), ::GetLastError());
    return false;
}

// The programs started from the program, directly or further down: Wine answers no question
// about a job's members, so they are gathered from the process list while the program runs.
class CDescendants {
public:
    explicit CDescendants(DWORD root) { m_known.push_back(gui_driver::SProcessEntry{root, 0, ""}); }

    void Gather()
    {
        const std::vector<gui_driver::SProcessEntry> all = gui_driver::ListProcesses();
        for (bool grew = true; grew;) {
            grew = false;
            for (const gui_driver::SProcessEntry& entry : all) {
                if (IsKnown(entry.parentPid) && !IsKnown(entry.pid)) {
                    m_known.push_back(entry);
                    grew = true;
                }
            }
        }
    }

    // Those still running, by the name they were gathered with (a reused id has another).
    std::vector<gui_driver::SProcessEntry> StillRunning() const
    {
        std::vector<gui_driver::SProcessEntry> running;
        for (const gui_driver::SProcessEntry& entry : gui_driver::ListProcesses()) {
            for (std::size_t i = 1; i < m_known.size(); ++i) {
                if (m_known[i].pid == entry.pid && m_known[i].exeName == entry.exeName) {
                    running.push_back(entry);
                }
            }
        }
        return running;
    }

private:
    bool IsKnown(DWORD pid) const
    {
        for (const gui_driver::SProcessEntry& entry : m_known) {
            if (entry.pid == pid) {
                return true;
            }
        }
        return false;
    }

    std::vector<gui_driver::SProcessEntry> m_known;
};

// Names and ends what the program left running.
void EndLeftovers(HANDLE job, const CDescendants& descendants, const std::string& program)
{
    std::vector<gui_driver::SProcessEntry> left = descendants.StillRunning();
    if (left.empty()) {
        return;
    }
    std::fprintf(stderr, "desktop-run: %s has ended; still running, ended now: %s\n", program.c_str(),
                 gui_driver::DescribeProcesses(left).c_str());
    ::TerminateJobObject(job, 1);
    const ULONGLONG end = ::GetTickCount64() + kLeftoversGoneMs;
    while (!(left = descendants.StillRunning()).empty() && ::GetTickCount64() < end) {
        ::Sleep(50);
    }
    if (!left.empty()) {
        std::fprintf(stderr, "desktop-run: still running %lu s later: %s\n", kLeftoversGoneMs / 1000,
                     gui_driver::DescribeProcesses(left).c_str());
    }
}

DWORD RunToEnd(PROCESS_INFORMATION& process, const std::string& program)
{
    HANDLE job = CreateKillOnCloseJob();
    if (job != nullptr) {
        ::AssignProcessToJobObject(job, process.hProcess);
    }
    CDescendants descendants(process.dwProcessId);
    ::ResumeThread(process.hThread);
    ::CloseHandle(process.hThread);
    while (::WaitForSingleObject(process.hProcess, kGatherPeriodMs) == WAIT_TIMEOUT) {
        descendants.Gather();
    }
    descendants.Gather();
    DWORD exitCode = 125;
    ::GetExitCodeProcess(process.hProcess, &exitCode);
    ::CloseHandle(process.hProcess);
    if (job != nullptr) {
        EndLeftovers(job, descendants, program);
    }
    return exitCode;
}

}  // namespace

int main()
{
    Request request;
    if (!ParseCommandLine(::GetCommandLineA(), request)) {
        std::fprintf(stderr, "usage: desktop-run [--status FILE] [--name NAME] [WIDTHxHEIGHT] PROGRAM [ARGS...]\n");
        return 125;
    }
    std::string desktop;
    if (!request.size.empty()) {
        desktop = request.name.empty() ? "zorv-" + request.size + "-" + std::to_string(::GetCurrentProcessId())
                                       : request.name;
        if (!RegisterDesktopSize(desktop, request.size)) {
            std::fprintf(stderr, "desktop-run: cannot register the desktop size\n");
            return 125;
        }
    }
    PROCESS_INFORMATION process = {};
    DWORD exitCode = 125;
    if (StartProgram(request, desktop, process)) {
        exitCode = RunToEnd(process, TokenText(request.programAndArgs, SkipToken(request.programAndArgs)));
    }
    WriteStatus(request.statusFile, exitCode);
    if (!desktop.empty()) {
        ForgetDesktopSize(desktop);
    }
    return static_cast<int>(exitCode);
}
