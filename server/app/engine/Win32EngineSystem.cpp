#include "server/app/engine/Win32EngineSystem.h"

#include "framework/afx/SentMessageWait.h"
#include "server/feed/helpers/Processes.h"
#include "server/feed/helpers/ProgramPaths.h"
#include "server/feed/logging/LogTrace.h"

#include <windows.h>

// Other threads (the feed, the history threads) send to the main window and wait for it: a
// wait of the main thread handles what they send, and nothing else.
void CWin32EngineSystem::Sleep(unsigned milliseconds)
{
    AfxWaitHandlingSentMessages(milliseconds);
}

std::string CWin32EngineSystem::InstallPath()
{
    return GetInstallPath();
}

bool CWin32EngineSystem::SetCurrentFolder(const std::string& folder)
{
    return ::SetCurrentDirectoryA(folder.c_str()) != FALSE;
}

void CWin32EngineSystem::PinTraderProcesses()
{
    ::PinTraderProcesses();
}

void CWin32EngineSystem::Trace(const char* className, const char* function, const std::string& text)
{
    LogTrace(className, function, text.c_str());
}
