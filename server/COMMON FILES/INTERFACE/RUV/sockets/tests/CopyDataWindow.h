#pragma once

// The main frame's window in server-thread tests, on a thread of its own so a server thread's
// blocking WM_COPYDATA is answered while the test waits on a socket. It keeps every block it
// receives.
#include <windows.h>

#include <chrono>
#include <cstdint>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

class CopyDataWindow {
public:
    struct Received {
        ULONG_PTR dwData;
        std::vector<std::uint8_t> bytes;
        WPARAM wParam;
    };

    CopyDataWindow()
    {
        {
            std::lock_guard<std::mutex> guard(Lock());
            Store().clear();
        }
        std::promise<HWND> made;
        auto ready = made.get_future();
        m_thread = std::thread([&made] { Loop(made); });
        m_window = ready.get();
    }

    ~CopyDataWindow()
    {
        ::PostMessageA(m_window, WM_CLOSE, 0, 0);
        m_thread.join();
    }

    CopyDataWindow(const CopyDataWindow&) = delete;
    CopyDataWindow& operator=(const CopyDataWindow&) = delete;

    HWND Get() const { return m_window; }

    std::vector<Received> Copies()
    {
        std::lock_guard<std::mutex> guard(Lock());
        return Store();
    }

    // The copies once `count` have come (or all there are when the bound passes).
    std::vector<Received> WaitForCopies(std::size_t count, std::chrono::milliseconds bound = std::chrono::seconds(20))
    {
        const auto end = std::chrono::steady_clock::now() + bound;
        while (Copies().size() < count && std::chrono::steady_clock::now() < end) {
            ::Sleep(5);
        }
        return Copies();
    }

private:
    static std::mutex& Lock()
    {
        static std::mutex lock;
        return lock;
    }

    static std::vector<Received>& Store()
    {
        static std::vector<Received> received;
        return received;
    }

    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_COPYDATA) {
            const auto* copy = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
            const auto* bytes = static_cast<const std::uint8_t*>(copy->lpData);
            std::lock_guard<std::mutex> guard(Lock());
            Store().push_back({copy->dwData, std::vector<std::uint8_t>(bytes, bytes + copy->cbData), wParam});
            return TRUE;
        }
        if (message == WM_CLOSE) {
            ::DestroyWindow(window);
            ::PostQuitMessage(0);
            return 0;
        }
        return ::DefWindowProcA(window, message, wParam, lParam);
    }

    static void Loop(std::promise<HWND>& made)
    {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = &Proc;
        windowClass.lpszClassName = "ServerTestMainFrame";
        ::RegisterClassA(&windowClass);
        made.set_value(::CreateWindowExA(0, windowClass.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                         nullptr, nullptr));
        MSG msg;
        while (::GetMessageA(&msg, nullptr, 0, 0) > 0) {
            ::DispatchMessageA(&msg);
        }
    }

    std::thread m_thread;
    HWND m_window = nullptr;
};
