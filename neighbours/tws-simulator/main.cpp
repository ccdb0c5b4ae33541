// tws-simulator: plays TWS on 127.0.0.1 until stopped.
#include "neighbours/tws-simulator/SimCommandLine.h"
#include "neighbours/tws-simulator/SimScript.h"
#include "neighbours/tws-simulator/TwsSimulator.h"

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

HANDLE g_stop = nullptr;

BOOL WINAPI OnConsoleEvent(DWORD)
{
    ::SetEvent(g_stop);
    return TRUE;
}

void PrintLine(const std::string& text)
{
    std::fputs((text + "\n").c_str(), stdout);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    CSimCommandLine line;
    SimPacingOptions pacing;
    std::string error;
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!SimPacingOptions::TakeArguments(args, pacing, error) || !line.Parse(args, error)) {
        std::fprintf(stderr, "tws-simulator: %s\n%s%s", error.c_str(), CSimCommandLine::Usage(), SimPacingOptions::Usage());
        return 2;
    }
    CSimScript script;
    if (!line.scriptPath.empty() && !CSimScript::Load(line.scriptPath, script, error)) {
        std::fprintf(stderr, "tws-simulator: %s: %s\n", line.scriptPath.c_str(), error.c_str());
        return 2;
    }
    CTwsSimulator simulator(line.serverVersion, script);
    simulator.SetLegacyServerVersion(line.legacyVersion);
    simulator.SetEventListener(&PrintLine);
    simulator.SetPacing(pacing);
    simulator.GetLog().SetListener([](const SimRequest& request) { PrintLine(CSimRequestLog::Describe(request)); });
    int lastError = 0;
    if (!simulator.Start(static_cast<unsigned short>(line.port), &lastError)) {
        std::fprintf(stderr, "tws-simulator: cannot listen on 127.0.0.1:%d (error %d)\n", line.port, lastError);
        return 1;
    }
    PrintLine("tws-simulator: listening on 127.0.0.1:" + std::to_string(simulator.GetPort()) + ", server version " +
              std::to_string(line.serverVersion) + " (legacy clients " + std::to_string(line.legacyVersion) + ")");
    g_stop = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    ::SetConsoleCtrlHandler(&OnConsoleEvent, TRUE);
    ::WaitForSingleObject(g_stop, INFINITE);
    simulator.Stop();
    PrintLine("tws-simulator: stopped");
    return 0;
}
