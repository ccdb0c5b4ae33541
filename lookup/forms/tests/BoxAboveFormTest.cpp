// A box of a worker thread that opens before a stay-on-top form is shown stays in sight above
// that form, as a box of pellicot's lookup thread must above the picker shown after it.
#include "framework/afx/MessageBox.h"
#include "framework/afx/WindowMessageBox.h"
#include "framework/testing/WaitUntil.h"
#include "framework/vcl/TApplication.h"
#include "framework/vcl/TForm.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

namespace {

struct BoxSearch {
    DWORD thread;
    HWND box;
};

BOOL CALLBACK FindThreadsBox(HWND window, LPARAM search)
{
    auto* s = reinterpret_cast<BoxSearch*>(search);
    char cls[16] = {};
    ::GetClassNameA(window, cls, sizeof cls);
    if (::GetWindowThreadProcessId(window, nullptr) == s->thread && ::IsWindowVisible(window) &&
        std::string(cls) == "#32770") {
        s->box = window;
        return FALSE;
    }
    return TRUE;
}

HWND VisibleBoxOf(DWORD thread)
{
    BoxSearch search = {thread, nullptr};
    ::EnumWindows(&FindThreadsBox, reinterpret_cast<LPARAM>(&search));
    return search.box;
}

bool IsAbove(HWND upper, HWND lower)
{
    for (HWND w = ::GetTopWindow(nullptr); w != nullptr; w = ::GetWindow(w, GW_HWNDNEXT)) {
        if (w == upper || w == lower) {
            return w == upper;
        }
    }
    return false;
}

// What the form's ticks find: the box is raised without waiting for its thread, so they look
// until it stands above the form or the wait's limit has passed, then answer it and end the form.
HWND gBox = nullptr;
TForm* gForm = nullptr;
bool gBoxAbove = false;
DWORD gLookUntil = 0;

void CALLBACK LookAndEnd(HWND, UINT, UINT_PTR timer, DWORD)
{
    gBoxAbove = IsAbove(gBox, gForm->m_hWnd);
    if (!gBoxAbove && static_cast<LONG>(::GetTickCount() - gLookUntil) < 0) {
        return;
    }
    ::KillTimer(nullptr, timer);
    ::PostMessageA(gBox, WM_COMMAND, IDOK, 0);
    gForm->SetModalResult(mrOk);
}

}  // namespace

TEST(StayOnTopForm, AWorkersBoxThatOpenedFirstStaysAboveTheFormShownAfterIt)
{
    AfxInstallWindowMessageBox();
    TApplication::Initialize();
    TForm form;
    ASSERT_TRUE(form.CreateForm("Shown after the box", 400, 300, true));
    std::atomic<DWORD> workerId{0};
    std::thread worker([&] {
        workerId = ::GetCurrentThreadId();
        AfxMessageBox("From the worker");
    });
    gBox = nullptr;
    const bool opened = gui_driver::WaitUntil([&] { return (gBox = VisibleBoxOf(workerId)) != nullptr; });
    if (!opened) {
        worker.detach();
        FAIL() << "the worker's box did not open";
    }
    gForm = &form;
    gLookUntil = ::GetTickCount() + gui_driver::kDefaultTimeoutMs;
    ::SetTimer(nullptr, 0, 50, LookAndEnd);
    form.ShowModal();
    worker.join();
    EXPECT_TRUE(gBoxAbove) << "the form shown later covers the box";
    form.DestroyWindow();
}
