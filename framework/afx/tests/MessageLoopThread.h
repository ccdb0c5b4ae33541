#pragma once

#include <winsock2.h>
#include <windows.h>

#include <chrono>
#include <functional>
#include <future>
#include <thread>

// A plain thread that runs a GetMessage/DispatchMessage loop and runs the tasks handed to it,
// so a test can create sockets there and watch their notifications arrive on it.
class MessageLoopThread {
public:
    MessageLoopThread()
    {
        std::promise<DWORD> started;
        std::future<DWORD> id = started.get_future();
        m_thread = std::thread([this, &started] { Loop(started); });
        m_id = id.get();
    }

    ~MessageLoopThread()
    {
        ::PostThreadMessageA(m_id, WM_QUIT, 0, 0);
        m_thread.join();
    }

    MessageLoopThread(const MessageLoopThread&) = delete;
    MessageLoopThread& operator=(const MessageLoopThread&) = delete;

    DWORD Id() const { return m_id; }

    // Runs `task` on the thread and waits for it; false when it did not finish within the bound.
    bool Run(std::function<void()> task)
    {
        auto done = std::make_shared<std::promise<void>>();
        std::future<void> finished = done->get_future();
        Post([task = std::move(task), done] {
            task();
            done->set_value();
        });
        return finished.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
    }

    void Post(std::function<void()> task)
    {
        auto* heapTask = new std::function<void()>(std::move(task));
        if (!::PostThreadMessageA(m_id, kTaskMessage, 0, reinterpret_cast<LPARAM>(heapTask))) {
            delete heapTask;
        }
    }

private:
    static constexpr UINT kTaskMessage = WM_APP + 7;

    static void Loop(std::promise<DWORD>& started)
    {
        MSG msg;
        ::PeekMessageA(&msg, nullptr, WM_USER, WM_USER, PM_NOREMOVE);  // makes the queue
        started.set_value(::GetCurrentThreadId());
        while (::GetMessageA(&msg, nullptr, 0, 0) > 0) {
            if (msg.hwnd == nullptr && msg.message == kTaskMessage) {
                auto* task = reinterpret_cast<std::function<void()>*>(msg.lParam);
                (*task)();
                delete task;
                continue;
            }
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    }

    std::thread m_thread;
    DWORD m_id = 0;
};
