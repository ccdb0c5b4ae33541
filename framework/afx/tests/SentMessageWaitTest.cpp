#include "framework/afx/SentMessageWait.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// Generous bound that only keeps a broken build from hanging; never a timing assertion.
constexpr DWORD kSentWaitBoundMs = 20000;
constexpr UINT kSent = WM_APP + 1;
constexpr UINT kPosted = WM_APP + 2;
constexpr LRESULT kAnswer = 42;

std::atomic<bool> g_sentHandled{false};
std::atomic<bool> g_postedHandled{false};

LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kSent) {
        g_sentHandled = true;
        return kAnswer;
    }
    if (message == kPosted) {
        g_postedHandled = true;
        return 0;
    }
    return ::DefWindowProcA(window, message, wParam, lParam);
}

HWND MakeRecordingWindow()
{
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = RecordingProc;
    windowClass.hInstance = ::GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "SentMessageWaitTest";
    ::RegisterClassA(&windowClass);
    return ::CreateWindowExA(0, "SentMessageWaitTest", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                             windowClass.hInstance, nullptr);
}

// Another thread sends to the waiting thread's window and waits for the answer, as the feed
// thread does with the main window: the wait answers it, and what was posted stays queued for
// the loop that runs after the wait.
TEST(SentMessageWait, AnswersSentMessagesAndLeavesPostedOnesQueued)
{
    HWND window = MakeRecordingWindow();
    ASSERT_NE(window, nullptr);
    ::PostMessageA(window, kPosted, 0, 0);
    std::atomic<DWORD_PTR> answer{0};
    std::thread sender([&] {
        DWORD_PTR result = 0;
        if (::SendMessageTimeoutA(window, kSent, 0, 0, SMTO_NORMAL, kSentWaitBoundMs, &result) != 0) {
            answer = result;
        }
    });
    const ULONGLONG start = ::GetTickCount64();
    while (!g_sentHandled && ::GetTickCount64() - start < kSentWaitBoundMs) {
        AfxWaitHandlingSentMessages(50);
    }
    sender.join();

    EXPECT_TRUE(g_sentHandled);
    EXPECT_EQ(answer.load(), static_cast<DWORD_PTR>(kAnswer));
    EXPECT_FALSE(g_postedHandled);
    MSG message;
    EXPECT_TRUE(::PeekMessageA(&message, window, kPosted, kPosted, PM_REMOVE));
    ::DestroyWindow(window);
}

}  // namespace
