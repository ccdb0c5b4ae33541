// The runtime-log client against a test window published in "TRACEWELL_NAME", as the viewer
// Tracewell publishes its own.
#include "server/feed/logging/LogMessage.h"
#include "server/feed/logging/TracewellControl.h"
#include "server/feed/helpers/Win32TracewellLink.h"

#include "framework/afx/OleDateTime.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <thread>

namespace {

struct Received {
    HWND window = nullptr;
    WPARAM wParam = 0;
    ULONG_PTR dwData = 99;
    std::vector<std::uint8_t> block;
    int count = 0;
};

Received g_received;

LRESULT CALLBACK ViewerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COPYDATA) {
        const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        g_received.window = window;
        g_received.wParam = wParam;
        g_received.dwData = data->dwData;
        const auto* bytes = static_cast<const std::uint8_t*>(data->lpData);
        g_received.block.assign(bytes, bytes + data->cbData);
        ++g_received.count;
        return TRUE;
    }
    return ::DefWindowProcA(window, message, wParam, lParam);
}

HWND CreateViewerWindow()
{
    static const ATOM atom = [] {
        WNDCLASSA wc{};
        wc.lpfnWndProc = ViewerProc;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.lpszClassName = "TraceTestViewer";
        return ::RegisterClassA(&wc);
    }();
    EXPECT_NE(atom, 0);
    return ::CreateWindowA("TraceTestViewer", "viewer", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                           ::GetModuleHandleA(nullptr), nullptr);
}

// The viewer's mapping, holding `window` in its first 4 bytes.
class CViewerMapping {
public:
    explicit CViewerMapping(HWND window)
    {
        m_mapping = ::CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 65535, "TRACEWELL_NAME");
        EXPECT_NE(m_mapping, nullptr);
        EXPECT_NE(::GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS)) << "another viewer runs";
        auto* view = static_cast<std::uint8_t*>(::MapViewOfFile(m_mapping, FILE_MAP_WRITE, 0, 0, 0));
        const auto handle = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(window));
        for (int i = 0; i < 4; ++i) {
            view[i] = static_cast<std::uint8_t>(handle >> (8 * i));
        }
        ::UnmapViewOfFile(view);
    }
    ~CViewerMapping() { ::CloseHandle(m_mapping); }

private:
    HANDLE m_mapping;
};

std::string TextAt(const std::vector<std::uint8_t>& block, std::size_t offset)
{
    return std::string(reinterpret_cast<const char*>(block.data() + offset));
}

TEST(TracewellWin32Test, TheViewerWindowReceivesTheRecordWithItsTextsAtTheirOffsets)
{
    const HWND window = CreateViewerWindow();
    CViewerMapping mapping(window);
    g_received = Received{};

    CTracewellControl control;
    ASSERT_TRUE(control.IsViewerFound());
    CLogMessage message;
    message.SetText("Symbol MSFT unrequested");
    message.SetFunctionName("WriteToLog");
    message.SetClassName("CQuoriantRTDoc");
    message.SetApplicationName("zorv");
    const double before = COleDateTime::Now().m_dt;
    EXPECT_TRUE(control.SendLogMessage(&message));

    ASSERT_EQ(g_received.count, 1);
    EXPECT_EQ(g_received.window, window);
    EXPECT_EQ(g_received.wParam, reinterpret_cast<WPARAM>(window));
    EXPECT_EQ(g_received.dwData, 0u);
    const std::vector<std::uint8_t>& block = g_received.block;
    ASSERT_EQ(block.size(), 4016u);
    EXPECT_EQ(TextAt(block, 4), "Symbol MSFT unrequested");
    EXPECT_EQ(TextAt(block, 1004), "WriteToLog");
    EXPECT_EQ(TextAt(block, 2004), "CQuoriantRTDoc");
    EXPECT_EQ(TextAt(block, 3004), "zorv");
    double time = 0;
    std::memcpy(&time, block.data() + 4004, 8);
    EXPECT_GE(time, before - 1.0 / 86400);
    EXPECT_LE(time, COleDateTime::Now().m_dt + 1.0 / 86400);
    EXPECT_EQ(block[4012] | block[4013] | block[4014] | block[4015], 0);

    ::DestroyWindow(window);
}

TEST(TracewellWin32Test, WithoutTheMappingNothingIsSentAndTheViewerIsLookedForAgain)
{
    CTracewellControl control;
    EXPECT_FALSE(control.IsViewerFound());
    CLogMessage message;
    EXPECT_FALSE(control.SendLogMessage(&message));

    // The viewer appears: the next record finds it, the one after is delivered.
    const HWND window = CreateViewerWindow();
    CViewerMapping mapping(window);
    g_received = Received{};
    EXPECT_FALSE(control.SendLogMessage(&message));
    EXPECT_TRUE(control.IsViewerFound());
    EXPECT_TRUE(control.SendLogMessage(&message));
    EXPECT_EQ(g_received.count, 1);

    // Its window closes: the record is not sent and the viewer is looked for again.
    ::DestroyWindow(window);
    EXPECT_FALSE(control.SendLogMessage(&message));
    EXPECT_EQ(g_received.count, 1);
}

TEST(TracewellWin32Test, AViewerThatDoesNotAnswerCannotHoldTheSenderBeyondTheBound)
{
    HANDLE release = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE ready = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HWND window = nullptr;
    // The viewer's thread makes its window, then stops reading messages.
    std::thread viewer([&] {
        window = CreateViewerWindow();
        ::SetEvent(ready);
        ::WaitForSingleObject(release, 30000);
    });
    ::WaitForSingleObject(ready, 30000);
    {
        CViewerMapping mapping(window);
        CTracewellControl control(std::make_unique<CWin32TracewellLink>(200));
        ASSERT_TRUE(control.IsViewerFound());
        CLogMessage message;
        EXPECT_FALSE(control.SendLogMessage(&message));
    }
    ::SetEvent(release);
    viewer.join();  // the window goes with its thread, the unread message with it
    ::CloseHandle(release);
    ::CloseHandle(ready);
}

}  // namespace
