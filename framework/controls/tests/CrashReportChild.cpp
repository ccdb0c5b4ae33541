// Faults on purpose inside a window procedure, with the crash report armed. Arguments: the
// report folder. Message boxes are written to "box.txt" in that folder instead of shown.
#include "framework/afx/MessageBox.h"
#include "framework/afx/Wnd.h"
#include "framework/controls/CrashReport.h"

#include <cstdio>
#include <string>

namespace {

class FaultingWindow : public CWnd {
protected:
    void OnTimer(UINT_PTR) override
    {
        volatile int* nowhere = nullptr;
        *nowhere = 42;
    }
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        return 2;
    }
    const std::string folder = argv[1];
    afx::SetMessageBoxHandler([folder](const std::string& text, unsigned) {
        FILE* box = std::fopen((folder + "\\box.txt").c_str(), "wb");
        if (box != nullptr) {
            std::fputs(text.c_str(), box);
            std::fclose(box);
        }
        return static_cast<int>(afx::kIdOk);
    });
    CCrashReport::Install(folder);
    FaultingWindow window;
    const RECT rect = {0, 0, 100, 100};
    if (!window.CreateEx(0, nullptr, "fault", WS_POPUP, rect, nullptr, 0)) {
        return 4;
    }
    window.SetTimer(1, 10);
    return CCrashReport::RunGuarded([] {
        MSG message;
        while (::GetMessageA(&message, nullptr, 0, 0) > 0) {
            ::DispatchMessageA(&message);
        }
        return 0;
    });
}
