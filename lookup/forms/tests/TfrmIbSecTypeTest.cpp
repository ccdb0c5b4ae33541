// A lookup left unconfirmed: the watchdog ends the tool, and nothing is written for the caller.
// The socket header goes before windows.h, which the forms bring in.
#include <winsock2.h>

#include "framework/vcl/TApplication.h"
#include "lookup/forms/TfrmContractPicker.h"
#include "lookup/forms/TfrmIbSecType.h"
#include "lookup/socket/TIBAPISocket.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

HWND gChooser = nullptr;
HWND gPicker = nullptr;
TfrmIbSecType* gChooserForm = nullptr;
bool gGaveUp = false;

// Should the watchdog never fire, Cancel closes both windows so that the test fails instead of
// hanging; the flag tells the two ends apart.
void CALLBACK GiveUp(HWND, UINT, UINT_PTR, DWORD)
{
    gGaveUp = true;
    if (gPicker != nullptr) {
        ::PostMessageA(gPicker, WM_COMMAND, IDCANCEL, 0);
    }
    ::PostMessageA(gChooser, WM_KEYDOWN, VK_ESCAPE, 0);
}

// The user picks the first security type and presses Ok, as soon as the chooser shows.
void CALLBACK ChooseFirstType(HWND, UINT, UINT_PTR id, DWORD)
{
    ::KillTimer(nullptr, id);
    gChooserForm->ListView().SelectRow(0, true);
    ::PostMessageA(::GetDlgItem(gChooser, IDOK), BM_CLICK, 0, 0);
}

std::string TempFile(const char* name)
{
    char folder[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, folder);
    return std::string(folder) + name;
}

// The picker is open, so the tool holds a lookup it could save: only Ok in the picker may.
TEST(TfrmIbSecType, WithoutAChoiceTheWatchDogEndsTheToolAndWritesNoResult)
{
    TApplication::Initialize();
    // Never resumed: nothing is looked up, and the picker stays empty.
    TIBAPISocket socket(true, TempFile("pellicot-watchdog-cache"));
    const std::string resultFile = TempFile("pellicot-watchdog.txt");
    ::DeleteFileA(resultFile.c_str());
    std::unique_ptr<TfrmContractPicker> picker;
    auto pickerFor = [&](int member) -> TfrmContractPicker& {
        picker = std::make_unique<TfrmContractPicker>(static_cast<TPickerMember>(member), socket);
        if (!picker->Create()) {
            std::abort();
        }
        gPicker = picker->m_hWnd;
        return *picker;
    };
    TfrmIbSecType chooser(socket, pickerFor, resultFile, 500);
    ASSERT_TRUE(chooser.Create());
    gChooser = chooser.m_hWnd;
    gChooserForm = &chooser;
    // Due before the watchdog, and its click is posted, so it is handled before any timer.
    ::SetTimer(nullptr, 0, 0, ChooseFirstType);
    const UINT_PTR safety = ::SetTimer(nullptr, 0, 20000, GiveUp);

    EXPECT_EQ(chooser.Lookup(-1, -1, "AAPL"), 0);
    ::KillTimer(nullptr, safety);

    EXPECT_FALSE(gGaveUp);
    ASSERT_NE(picker, nullptr) << "the picker never opened";
    EXPECT_FALSE(picker->IsWindowVisible()) << "the watchdog ended the picker too";
    EXPECT_TRUE(TApplication::Terminated());
    // The program's own loop ends too: the quit is still there for it.
    MSG message;
    EXPECT_TRUE(::PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(::GetFileAttributesA(resultFile.c_str()), INVALID_FILE_ATTRIBUTES);
    picker->DestroyWindow();
    chooser.DestroyWindow();
}

}  // namespace
