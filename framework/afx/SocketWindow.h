#pragma once

#include <winsock2.h>
#include <windows.h>

#include <map>
#include <mutex>

class CAsyncSocket;

// The hidden message-only window of one thread. Winsock posts the notifications of that
// thread's sockets to it, so they are handled by the thread's own message loop, never on
// another thread. Made when the thread opens its first socket, destroyed when the thread
// closes its last one.
//
// Socket handles are reused by the system as soon as they are closed, so a notification still
// queued for a closed socket could reach a later socket that got the same handle. Closing a
// socket therefore posts a marker behind its queued notifications; notifications for that
// handle are dropped until the marker has been handled.
class CSocketWindow {
public:
    static constexpr UINT kNotifyMessage = WM_USER + 1;
    static constexpr UINT kClosedMessage = WM_USER + 2;

    // The calling thread's window, made on first use; nullptr when it cannot be made.
    static CSocketWindow* ForCurrentThread();

    // Routes the socket's notifications for `events` to `owner` on this window's thread.
    BOOL Add(SOCKET socket, CAsyncSocket* owner, long events);
    BOOL Select(SOCKET socket, long events);
    // Stops the socket's notifications; call before the socket is closed. Any thread may call
    // it. After the call the window may be gone: the caller must forget it.
    void Remove(SOCKET socket);

private:
    CSocketWindow() = default;
    ~CSocketWindow() = default;

    static LRESULT CALLBACK WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    static bool RegisterWindowClass();
    void Dispatch(SOCKET socket, LPARAM lParam);
    void MarkerArrived(SOCKET socket);

    HWND m_hWnd = nullptr;
    DWORD m_threadId = 0;
    std::mutex m_lock;                       // sockets may be closed from another thread
    std::map<SOCKET, CAsyncSocket*> m_sockets;
    std::map<SOCKET, int> m_closing;         // handle -> markers still queued
};
