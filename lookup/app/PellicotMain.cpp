// pellicot X Y Mode Symbol [Host Port]: one lookup from the command line to "Pellicot.txt".
// The socket header goes before windows.h, which the forms bring in.
#include <winsock2.h>

#include "framework/afx/WindowMessageBox.h"
#include "framework/vcl/TApplication.h"
#include "lookup/app/TPellicotCommandLine.h"
#include "lookup/forms/TfrmContractPicker.h"
#include "lookup/forms/TfrmIbSecType.h"
#include "lookup/socket/TIBAPISocket.h"

#include <windows.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string ProgramFolder()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder = path;
    return folder.substr(0, folder.find_last_of("\\/") + 1);
}

// Once the windows are answered the program ends within this long, whatever its lookup thread
// is doing: the caller waits for the process, and a thread held by a silent TWS or a slow
// network must not keep it waiting on something it cannot see.
constexpr DWORD kThreadStopWaitMs = 3000;
// The exit code of a program that had to leave its lookup thread behind (0 otherwise).
constexpr UINT kThreadLeftBehindExitCode = 2;

// Stops the lookup thread when it leaves scope. Declared after the windows, it runs before
// they go: an error anywhere after the start still stops the thread first. A box of the
// thread still open goes with the windows, and one it was about to open never shows. The
// result file is written by then, so a thread that does not end in time is left behind with
// the process.
class StopOnExit {
public:
    explicit StopOnExit(TIBAPISocket& socket) : FSocket(socket) {}
    ~StopOnExit()
    {
        AfxEndOwnerlessBoxes();
        if (!FSocket.Stop(kThreadStopWaitMs)) {
            ::ExitProcess(kThreadLeftBehindExitCode);
        }
    }
    StopOnExit(const StopOnExit&) = delete;
    StopOnExit& operator=(const StopOnExit&) = delete;

private:
    TIBAPISocket& FSocket;
};

void RunLookup(const TPellicotCommandLine& line, const std::string& resultFile)
{
    TIBAPISocket socket(true, "SymbolCache");
    std::vector<std::unique_ptr<TfrmContractPicker>> pickers;
    pickers.push_back(std::make_unique<TfrmEditStocks>(socket));
    pickers.push_back(std::make_unique<TfrmEditCurrency>(socket));
    pickers.push_back(std::make_unique<TfrmEditFutures>(socket));
    pickers.push_back(std::make_unique<TfrmEditOptions>(socket));
    pickers.push_back(std::make_unique<TfrmEditFutOpt>(socket));
    TfrmIbSecType chooser(socket, [&](int member) -> TfrmContractPicker& { return *pickers[member]; }, resultFile);
    StopOnExit stop(socket);
    // Without the chooser there is nothing to show: the thread, never started, is not waited for.
    if (!chooser.Create()) {
        return;
    }
    socket.SetPeer(line.Host, line.Port);
    socket.Resume();
    for (auto& picker : pickers) {
        if (!picker->Create()) {
            return;
        }
        picker->SetMultiSelect(line.MultiSelect);
    }
    chooser.Lookup(line.X, line.Y, line.Symbol);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    const std::vector<std::string> args(__argv + 1, __argv + __argc);
    if (args.size() < 3) {
        return 0;
    }
    const std::string resultFile = ProgramFolder() + "Pellicot.txt";
    DeleteFileA(resultFile.c_str());
    const auto line = TPellicotCommandLine::Parse(args);
    if (!line) {
        return 0;
    }
    WSADATA wsa;
    WSAStartup(MAKEWORD(1, 1), &wsa);
    CreateDirectoryA("SymbolCache", nullptr);
    AfxInstallWindowMessageBox();
    TApplication::Initialize();
    try {
        RunLookup(*line, resultFile);
    } catch (...) {
        // Whatever went wrong, the program ends; the caller sees no result file.
    }
    WSACleanup();
    return 0;
}
