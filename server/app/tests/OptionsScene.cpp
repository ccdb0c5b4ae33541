// Screenshot scenes of zorv.exe's options sheet (tools/screenshots.sh), one per page:
//   zorv-options-scene.exe common|dll|programs|tws
// The pages show a few values of each kind: a default symbol set loaded at start, two
// data-filter libraries (one loaded, one missing) and two external programs.
#include "framework/testing/Registry.h"
#include "framework/testing/Scene.h"
#include "framework/testing/TestProcess.h"
#include "framework/testing/WindowSearch.h"
#include "server/app/tests/MainWindowDriver.h"
#include "server/app/tests/OptionsSheetDriver.h"

#include <cstdio>
#include <map>
#include <string>

using namespace gui_driver;
using namespace options_driver;
using namespace zorv_driver;

namespace {

const char kTwsKey[] = "Software\\Kestrane Software\\Quoriant RT\\3.2\\TWS";

int Fail(const std::string& what)
{
    std::fprintf(stderr, "zorv-options-scene: %s\n", what.c_str());
    return 1;
}

std::string OptionsInstallFolder()
{
    return GetBuildPath(ZORV_TEST_INSTALL_FOLDER);
}

bool WriteLibrary(const std::string& number, const std::string& name, const std::string& path)
{
    const std::string key = std::string(kTwsKey) + "\\DLL\\" + number;
    return WriteRegString(key, "dllName", name) && WriteRegString(key, "dllPath", path);
}

// Written once the server runs, so it does not start them; the sheet reads them when it opens.
bool WriteProgram(const std::string& name, const std::string& path, DWORD waitForStart)
{
    const std::string key = std::string(kTwsKey) + "\\Apps\\" + name;
    return WriteRegString(key, "path", path) && WriteRegDword(key, "allowMultiplyInstances", 0) &&
           WriteRegDword(key, "waitForStart", waitForStart) && WriteRegDword(key, "pause", 1000);
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string scene = argc > 1 ? argv[1] : "";
    const std::map<std::string, EPage> pages = {
        {"common", kCommonPage}, {"dll", kDllPage}, {"programs", kProgramsPage}, {"tws", kTwsPage}};
    const auto page = pages.find(scene);
    if (page == pages.end()) {
        return Fail("unknown scene " + scene);
    }
    DeleteRegTree("Software\\Kestrane Software");
    const std::string install = OptionsInstallFolder();
    if (!SetAutoLoad(install + "\\samples\\Missing.qvs") || !WriteLibrary("0", "Pass", install + "\\PassFilter.dll") ||
        !WriteLibrary("1", "Volume check", "C:\\Filters\\VolumeCheck.dll")) {
        return Fail("cannot write the settings");
    }
    UseInstallFolder(install);
    CTestProcess zorv;
    if (!zorv.Start("\"" + GetBuildPath(ZORV_PROGRAM) + "\" /nologo", install)) {
        return Fail("cannot start zorv.exe");
    }
    HWND frame = FindTopWindow(zorv.GetPid(), "", "Untitled - Quoriant RT", 30000);
    if (frame == nullptr || !WaitForServersStarted(frame)) {
        return Fail("no main window");
    }
    if (!WriteProgram("Charts", "C:\\Program Files\\Charts\\charts.exe", 1) ||
        !WriteProgram("News reader", "C:\\Tools\\news.exe", 0)) {
        return Fail("cannot write the programs");
    }
    HWND sheet = OpenOptionsSheet(frame, zorv.GetPid());
    if (sheet == nullptr || ShowPage(sheet, page->second) == nullptr) {
        return Fail("no options sheet");
    }
    WaitForScreenshot(sheet);
    DeleteRegTree("Software\\Kestrane Software");
    return 0;
}
