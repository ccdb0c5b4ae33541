// The chooser left alone: its watchdog ends the tool, and nothing is written for the caller.
// The socket header goes before windows.h, which the forms bring in.
#include <winsock2.h>

#include "framework/vcl/TApplication.h"
#include "lookup/forms/TfrmContractPicker.h"
#include "lookup/forms/TfrmIbSecType.h"
#include "lookup/socket/TIBAPISocket.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

HWND gChooser = nullptr;
bool gGaveUp = false;

// Should the watchdog never fire, Escape closes the window so that the test fails instead of
// hanging; the flag tells the two ends apart.
void CALLBACK GiveUp(HWND, UINT, UINT_PTR, DWORD)
{
    gGaveUp = true;
    ::PostMessageA(gChooser, WM_KEYDOWN, VK_ESCAPE, 0);
}

std::string TempFile(const char* name)
{
    char folder[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, folder);
    return std::string(folder) + name;
}

TEST(TfrmIbSecType, WithoutAChoiceTheWatchDogEndsTheToolAndWritesNoResult)
{
    TApplication::Initialize();
    // Never resumed: the chooser is left alone before anything is looked up.
    TIBAPISocket socket(true, TempFile("pellicot-watchdog-cache"));
    const std::string resultFile = TempFile("pellicot-watchdog.txt");
    ::DeleteFileA(resultFile.c_str());
    TfrmIbSecType chooser(
        socket, [](int) -> TfrmContractPicker& { std::abort(); }, resultFile, 300);
    ASSERT_TRUE(chooser.Create());
    gChooser = chooser.m_hWnd;
    const UINT_PTR safety = ::SetTimer(nullptr, 0, 20000, GiveUp);

    EXPECT_EQ(chooser.Lookup(-1, -1, "AAPL"), 0);
    ::KillTimer(nullptr, safety);

    EXPECT_FALSE(gGaveUp);
    EXPECT_TRUE(TApplication::Terminated());
    // The program's own loop ends too: the quit is still there for it.
    MSG message;
    EXPECT_TRUE(::PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(::GetFileAttributesA(resultFile.c_str()), INVALID_FILE_ATTRIBUTES);
    chooser.DestroyWindow();
}

}  // namespace
