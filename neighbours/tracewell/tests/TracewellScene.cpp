// Screenshot scene of Tracewell (tools/screenshots.sh, "tracewell"): the viewer listing what the
// server and the loader told it during a start and a download, sent as they send it.
#include "framework/testing/ListView.h"
#include "framework/testing/Scene.h"
#include "framework/testing/TestProcess.h"
#include "framework/testing/WaitUntil.h"
#include "framework/testing/WindowSearch.h"
#include "server/feed/logging/LogMessage.h"
#include "server/feed/logging/TracewellControl.h"

#include <cstdio>
#include <iterator>
#include <string>

using namespace gui_driver;

namespace {

int Fail(const std::string& what)
{
    std::printf("tracewell scene: %s\n", what.c_str());
    return 1;
}

struct Line {
    const char* application;
    const char* className;
    const char* function;
    const char* text;
};

}  // namespace

int main()
{
    CTestProcess viewer;
    if (!viewer.Start("\"" + GetProgramFolder() + "Tracewell.exe\"", GetProgramFolder())) {
        return Fail("Tracewell did not start");
    }
    HWND window = FindTopWindow(viewer.GetPid(), "TracewellMainWindow", "Tracewell");
    if (window == nullptr) {
        return Fail("no Tracewell window");
    }
    CTracewellControl control;
    if (!WaitUntil([&] { return control.IsViewerFound(); })) {
        return Fail("the viewer did not publish its window");
    }
    static const Line lines[] = {
        {"zorv", "CQuoriantRTApp", "InitInstance", "Quoriant RT started"},
        {"zorv", "CQuoriantRTDoc", "OnOpenDocument", "Symbol set Sample.qvs opened: 4 symbols, 1 calculated"},
        {"zorv", "CFeedThread", "Connect", "Connected to IB TWS at 127.0.0.1:7496, server version 176"},
        {"zorv", "CFeedThread", "Advise", "Advise AAPL STK SMART"},
        {"zorv", "CFeedThread", "Advise", "Advise ES FUT GLOBEX 202612"},
        {"zorv", "CRealTimeServerThread", "OnAccept", "Client connected on port 2189"},
        {"fnk", "CFennickDlg", "OnCopyData", "Order received: MSFT, 1 min bars, 2 days"},
        {"fnk", "CDownloadEngine", "RequestHistory", "MSFT: history 20240109 23:30:00 to 20240110 00:00:00"},
        {"fnk", "CDownloadEngine", "OnHistoricalData", "MSFT: 30 bars received"},
        {"zorv", "CFeedThread", "OnError", "TWS message 2104: Market data farm connection is OK:usfarm"},
    };
    for (const Line& line : lines) {
        CLogMessage message;
        message.SetApplicationName(line.application);
        message.SetClassName(line.className);
        message.SetFunctionName(line.function);
        message.SetText(line.text);
        if (!control.SendLogMessage(&message)) {
            return Fail("a record was not taken");
        }
    }
    HWND list = FindChild(window, "SysListView32", "");
    if (list == nullptr || !WaitUntil([&] { return GetListViewItemCount(list) == static_cast<int>(std::size(lines)); })) {
        return Fail("the records were not listed");
    }
    WaitForScreenshot(window);
    return 0;
}
