// desktop-run WxH PROGRAM [ARGS...]: runs PROGRAM on a Wine virtual desktop of that size and
// returns its exit code, its console being ours. tools/wine-run.sh uses it for tests and
// screenshots that need title bars and a tray.
//
// A program started from a Unix shell always lands on the default desktop; only a Windows
// parent can name another one (STARTUPINFO::lpDesktop). Each run has a desktop of its own,
// "zorv-WxH-PID" (our process id), whose size is written to Wine's Explorer\Desktops key first,
// so the first process that uses it boots it as a virtual desktop of that size, and every later
// program started from PROGRAM inherits it. Tests that run side by side must not share one:
// they would take the foreground, the focus and the mouse capture from one another (a click
// sent to a button is lost when another program's window takes the capture between its button
// down and up). The desktop closes by itself a moment after its last program ends, and its
// size is taken out of the key again.
#include <windows.h>

#include <cstdio>
#include <string>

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
    std::string program(programAndArgs, args);
    while (!program.empty() && (program.back() == ' ' || program.back() == '\t')) {
        program.pop_back();
    }
    if (program.size() >= 2 && program.front() == '"' && program.back() == '"') {
        program = program.substr(1, program.size() - 2);
    }
    std::string line = "\"" + WindowsPath(program) + "\"";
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

// Boots the desktop from here, outside the program's job: Wine starts the desktop's explorer
// from the first process that asks for the desktop window, and an explorer inside a job would
// die with that job while other programs still use the desktop.
void BootDesktop(const std::string& name)
{
    HDESK desktop = ::CreateDesktopA(name.c_str(), nullptr, nullptr, 0, GENERIC_ALL, nullptr);
    if (desktop != nullptr && ::SetThreadDesktop(desktop)) {
        ::GetDesktopWindow();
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

}  // namespace

int main()
{
    const char* sizeAndProgram = SkipToken(::GetCommandLineA());
    const char* programAndArgs = SkipToken(sizeAndProgram);
    std::string size(sizeAndProgram, programAndArgs);
    while (!size.empty() && (size.back() == ' ' || size.back() == '\t')) {
        size.pop_back();
    }
    if (!IsDesktopSize(size) || *programAndArgs == '\0') {
        std::fprintf(stderr, "usage: desktop-run WIDTHxHEIGHT PROGRAM [ARGS...]\n");
        return 125;
    }
    std::string desktop = "zorv-" + size + "-" + std::to_string(::GetCurrentProcessId());
    if (!RegisterDesktopSize(desktop, size)) {
        std::fprintf(stderr, "desktop-run: cannot register the desktop size\n");
        return 125;
    }
    std::string commandLine = ProgramCommandLine(programAndArgs);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.lpDesktop = desktop.data();
    PROCESS_INFORMATION process = {};
    // Wine ends a desktop's explorer when the desktop's last program leaves; a program started
    // on it just then fails to start (ERROR_INTERNAL_ERROR) before it runs a line. The desktop
    // is booted again and the start tried again, for a few seconds; the program has not run.
    BOOL started = FALSE;
    for (int attempt = 0; !started && attempt < 20; ++attempt) {
        if (attempt > 0) {
            ::Sleep(250);
        }
        BootDesktop(desktop);
        started = ::CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr,
                                   nullptr, &startup, &process);
        if (!started && ::GetLastError() != ERROR_INTERNAL_ERROR) {
            break;
        }
    }
    if (!started) {
        std::fprintf(stderr, "desktop-run: cannot start %s (error %lu)\n", commandLine.c_str(), ::GetLastError());
        ForgetDesktopSize(desktop);
        return 125;
    }
    HANDLE job = CreateKillOnCloseJob();
    if (job != nullptr) {
        ::AssignProcessToJobObject(job, process.hProcess);
    }
    ::ResumeThread(process.hThread);
    ::CloseHandle(process.hThread);
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exitCode = 125;
    ::GetExitCodeProcess(process.hProcess, &exitCode);
    ::CloseHandle(process.hProcess);
    ForgetDesktopSize(desktop);
    return static_cast<int>(exitCode);
}
