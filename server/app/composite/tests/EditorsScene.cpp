// Screenshot scenes of the template and composite editors (tools/screenshots.sh):
//   zorv-editors-scene.exe template|template-expanded|composite|composite-per-type|
//                          composite-options|formula|select
#include "framework/testing/Controls.h"
#include "framework/testing/Scene.h"
#include "framework/testing/TestProcess.h"
#include "framework/testing/WindowSearch.h"
#include "server/app/composite/CompositeRes.h"
#include "server/app/templates/TemplatesRes.h"

#include <commctrl.h>

#include <cstdio>
#include <map>
#include <string>

using namespace gui_driver;

namespace {

int Fail(const std::string& what)
{
    std::fprintf(stderr, "zorv-editors-scene: %s\n", what.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string scene = argc > 1 ? argv[1] : "";
    const std::map<std::string, std::pair<std::string, std::string>> shown = {
        // scene: host argument, caption
        {"template", {"template", "Template"}},
        {"template-expanded", {"template", "Template"}},
        {"composite", {"composite", "Symbol configuration"}},
        {"composite-per-type", {"composite-per-type", "Symbol configuration"}},
        {"composite-options", {"composite", "Symbol configuration"}},
        {"formula", {"formula", "Price calculation formula"}},
        {"select", {"select", "Select symbol to insert"}},
    };
    const auto found = shown.find(scene);
    if (found == shown.end()) {
        return Fail("unknown scene " + scene);
    }
    CTestProcess host;
    if (!host.Start("\"" + GetProgramFolder() + "zorv-editors-host.exe\" " + found->second.first)) {
        return Fail("cannot start zorv-editors-host.exe");
    }
    HWND window = FindTopWindow(host.GetPid(), "#32770", found->second.second);
    if (window == nullptr) {
        return Fail("no window for " + scene);
    }
    if (scene == "template-expanded") {
        ClickButton(FindChild(window, IDC_MORE_OPTIONS));
    } else if (scene == "composite-options") {
        ::SendMessageA(window, PSM_SETCURSEL, 1, 0);
    } else if (scene == "select") {
        HWND tree = FindChild(window, IDC_SYMBOL_TREE);
        const auto root = ::SendMessageA(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0);
        ::SendMessageA(tree, TVM_EXPAND, TVE_EXPAND, root);
        const auto child = ::SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CHILD, root);
        ::SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, child);
    }
    ::Sleep(300);
    WaitForScreenshot(window);
    return 0;
}
