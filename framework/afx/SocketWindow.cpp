#include "framework/afx/SocketWindow.h"

#include "framework/afx/AsyncSocket.h"

namespace {

const char kWindowClass[] = "AsyncSocketNotifyWindow";

// Only a trivially destructible pointer per thread: the window itself ends the object.
thread_local CSocketWindow* t_window = nullptr;

// The module this code is linked into, so a DLL and its program each register their own class.
HINSTANCE OwnModule()
{
    HMODULE module = nullptr;
    ::GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         reinterpret_cast<LPCSTR>(&OwnModule), &module);
    return module;
}

}  // namespace

bool CSocketWindow::RegisterWindowClass()
{
    static const bool registered = [] {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = &CSocketWindow::WindowProc;
        windowClass.hInstance = OwnModule();
        windowClass.lpszClassName = kWindowClass;
        return ::RegisterClassA(&windowClass) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
    }();
    return registered;
}

CSocketWindow* CSocketWindow::ForCurrentThread()
{
    if (t_window != nullptr) {
        return t_window;
    }
    if (!RegisterWindowClass()) {
        return nullptr;
    }
    HWND hWnd = ::CreateWindowExA(0, kWindowClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  OwnModule(), nullptr);
    if (hWnd == nullptr) {
        return nullptr;
    }
    auto* window = new CSocketWindow;
    window->m_hWnd = hWnd;
    window->m_threadId = ::GetCurrentThreadId();
    ::SetWindowLongPtrA(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
    t_window = window;
    return window;
}

BOOL CSocketWindow::Add(SOCKET socket, CAsyncSocket* owner, long events)
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_sockets[socket] = owner;
    }
    return Select(socket, events);
}

BOOL CSocketWindow::Select(SOCKET socket, long events)
{
    return ::WSAAsyncSelect(socket, m_hWnd, kNotifyMessage, events) == 0 ? TRUE : FALSE;
}

void CSocketWindow::Remove(SOCKET socket)
{
    // No new notification is posted for the socket after this returns.
    ::WSAAsyncSelect(socket, m_hWnd, 0, 0);
    const bool onOwnerThread = ::GetCurrentThreadId() == m_threadId;
    HWND hWnd = m_hWnd;
    bool destroy = false;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_sockets.erase(socket);
        // The owner thread can end its window at once: whatever is still queued for it is
        // dropped with it. Another thread must leave that to the owner.
        destroy = onOwnerThread && m_sockets.empty() && m_closing.empty();
        if (!destroy) {
            ++m_closing[socket];
        }
    }
    if (destroy) {
        ::DestroyWindow(hWnd);  // ends this object
        return;
    }
    if (!::PostMessageA(hWnd, kClosedMessage, static_cast<WPARAM>(socket), 0)) {
        // The owner thread has ended (its window with it) or its queue is full; without a
        // marker, notifications for a later socket with this handle must not be held back.
        std::lock_guard<std::mutex> lock(m_lock);
        if (--m_closing[socket] == 0) {
            m_closing.erase(socket);
        }
    }
}

void CSocketWindow::Dispatch(SOCKET socket, LPARAM lParam)
{
    CAsyncSocket* target = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (m_closing.count(socket) == 0) {
            auto found = m_sockets.find(socket);
            if (found != m_sockets.end()) {
                target = found->second;
            }
        }
    }
    // The handler may close or delete the socket, or end this window: nothing of either is
    // touched after it returns.
    if (target != nullptr) {
        target->Notify(WSAGETSELECTEVENT(lParam), WSAGETSELECTERROR(lParam));
    }
}

void CSocketWindow::MarkerArrived(SOCKET socket)
{
    bool destroy = false;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        auto found = m_closing.find(socket);
        if (found != m_closing.end() && --found->second == 0) {
            m_closing.erase(found);
        }
        destroy = m_sockets.empty() && m_closing.empty();
    }
    if (destroy) {
        ::DestroyWindow(m_hWnd);
    }
}

LRESULT CALLBACK CSocketWindow::WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* window = reinterpret_cast<CSocketWindow*>(::GetWindowLongPtrA(hWnd, GWLP_USERDATA));
    if (window == nullptr) {
        return ::DefWindowProcA(hWnd, message, wParam, lParam);
    }
    switch (message) {
    case kNotifyMessage:
        window->Dispatch(static_cast<SOCKET>(wParam), lParam);
        return 0;
    case kClosedMessage:
        window->MarkerArrived(static_cast<SOCKET>(wParam));
        return 0;
    case WM_NCDESTROY:
        ::SetWindowLongPtrA(hWnd, GWLP_USERDATA, 0);
        if (t_window == window) {
            t_window = nullptr;
        }
        delete window;
        return 0;
    default:
        return ::DefWindowProcA(hWnd, message, wParam, lParam);
    }
}
