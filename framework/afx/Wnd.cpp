#include "framework/afx/Wnd.h"

#include <cstdio>
#include <vector>

namespace {

// The object travels as a window property, so subclassed controls keep GWLP_USERDATA free.
const char kObjectProperty[] = "ZorvWndObject";

// The object of a window being made with CreateEx, until WM_NCCREATE binds it.
thread_local CWnd* t_creating = nullptr;

}  // namespace

HINSTANCE AfxGetInstanceHandle()
{
    HMODULE module = nullptr;
    ::GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         reinterpret_cast<LPCSTR>(&AfxGetInstanceHandle), &module);
    return module;
}

CWnd::CWnd() : m_hWnd(nullptr), m_superProc(nullptr), m_current{0, 0, 0} {}

CWnd::~CWnd()
{
    // An object that goes while its window lives must not leave the window calling into it.
    if (m_hWnd != nullptr && FromHandlePermanent(m_hWnd) == this) {
        if (m_superProc != nullptr) {
            UnsubclassWindow();
        } else {
            HWND hWnd = m_hWnd;
            Unbind();
            ::DestroyWindow(hWnd);
        }
    }
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd)
{
    return hWnd == nullptr ? nullptr : static_cast<CWnd*>(::GetPropA(hWnd, kObjectProperty));
}

const char* CWnd::RegisterWndClass(UINT classStyle, HCURSOR cursor, HBRUSH background, HICON icon)
{
    // One class per combination; the name carries the values, as the system keeps them per class.
    static thread_local char name[96];
    std::snprintf(name, sizeof name, "ZorvWnd:%x:%p:%p:%p", classStyle, static_cast<void*>(cursor),
                  static_cast<void*>(background), static_cast<void*>(icon));
    WNDCLASSA existing = {};
    if (::GetClassInfoA(AfxGetInstanceHandle(), name, &existing)) {
        return name;
    }
    WNDCLASSA windowClass = {};
    windowClass.style = classStyle;
    windowClass.lpfnWndProc = &CWnd::StaticWndProc;
    windowClass.hInstance = AfxGetInstanceHandle();
    windowClass.hCursor = cursor != nullptr ? cursor : ::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    windowClass.hbrBackground = background;
    windowClass.hIcon = icon;
    windowClass.lpszClassName = name;
    if (::RegisterClassA(&windowClass) == 0 && ::GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
        return nullptr;
    }
    return name;
}

BOOL CWnd::CreateEx(DWORD exStyle, const char* className, const char* title, DWORD style, const RECT& rect,
                    HWND parent, UINT_PTR idOrMenu, void* param)
{
    CREATESTRUCTA cs = {};
    cs.dwExStyle = exStyle;
    cs.lpszClass = className;
    cs.lpszName = title;
    cs.style = static_cast<LONG>(style);
    cs.x = rect.left;
    cs.y = rect.top;
    cs.cx = rect.right - rect.left;
    cs.cy = rect.bottom - rect.top;
    cs.hwndParent = parent;
    cs.hMenu = reinterpret_cast<HMENU>(idOrMenu);
    cs.lpCreateParams = param;
    return CreateEx(cs);
}

BOOL CWnd::CreateEx(const CREATESTRUCTA& cs)
{
    if (m_hWnd != nullptr) {
        return FALSE;
    }
    const char* className = cs.lpszClass;
    if (className == nullptr) {
        className = RegisterWndClass(CS_DBLCLKS);
        if (className == nullptr) {
            return FALSE;
        }
    }
    CWnd* previous = t_creating;
    t_creating = this;
    HWND hWnd = ::CreateWindowExA(cs.dwExStyle, className, cs.lpszName, static_cast<DWORD>(cs.style), cs.x, cs.y,
                                  cs.cx, cs.cy, cs.hwndParent, cs.hMenu, AfxGetInstanceHandle(), cs.lpCreateParams);
    t_creating = previous;
    if (hWnd == nullptr) {
        return FALSE;
    }
    if (m_hWnd == nullptr) {
        // A class that is not ours: take it over now.
        SubclassWindow(hWnd);
    }
    return TRUE;
}

BOOL CWnd::CreateControl(DWORD exStyle, const char* className, const char* title, DWORD style, const RECT& rect,
                         HWND parent, UINT id)
{
    return CreateEx(exStyle, className, title, style, rect, parent, id);
}

void CWnd::Bind(HWND hWnd)
{
    m_hWnd = hWnd;
    ::SetPropA(hWnd, kObjectProperty, this);
}

void CWnd::Unbind()
{
    if (m_hWnd != nullptr) {
        ::RemovePropA(m_hWnd, kObjectProperty);
    }
    m_hWnd = nullptr;
}

BOOL CWnd::SubclassWindow(HWND hWnd)
{
    if (hWnd == nullptr || m_hWnd != nullptr || FromHandlePermanent(hWnd) != nullptr) {
        return FALSE;
    }
    Bind(hWnd);
    m_superProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CWnd::StaticWndProc)));
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, HWND parent)
{
    return SubclassWindow(::GetDlgItem(parent, static_cast<int>(id)));
}

HWND CWnd::UnsubclassWindow()
{
    HWND hWnd = m_hWnd;
    if (hWnd != nullptr && m_superProc != nullptr) {
        ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_superProc));
        m_superProc = nullptr;
    }
    Unbind();
    return hWnd;
}

HWND CWnd::Detach()
{
    HWND hWnd = m_hWnd;
    m_hWnd = nullptr;
    return hWnd;
}

BOOL CWnd::DestroyWindow()
{
    return m_hWnd != nullptr && ::DestroyWindow(m_hWnd);
}

std::string CWnd::GetWindowText() const
{
    const int length = ::GetWindowTextLengthA(m_hWnd);
    std::vector<char> buffer(static_cast<size_t>(length) + 1, '\0');
    const int copied = ::GetWindowTextA(m_hWnd, buffer.data(), length + 1);
    return std::string(buffer.data(), static_cast<size_t>(copied > 0 ? copied : 0));
}

std::string CWnd::GetDlgItemText(int id) const
{
    HWND item = GetDlgItem(id);
    if (item == nullptr) {
        return std::string();
    }
    const int length = ::GetWindowTextLengthA(item);
    std::vector<char> buffer(static_cast<size_t>(length) + 1, '\0');
    const int copied = ::GetWindowTextA(item, buffer.data(), length + 1);
    return std::string(buffer.data(), static_cast<size_t>(copied > 0 ? copied : 0));
}

void CWnd::CenterWindow(HWND alternateOwner) const
{
    RECT own = {};
    GetWindowRect(&own);
    RECT area = {};
    HWND owner = alternateOwner != nullptr ? alternateOwner : ::GetWindow(m_hWnd, GW_OWNER);
    if (owner != nullptr && ::IsWindowVisible(owner) && !::IsIconic(owner)) {
        ::GetWindowRect(owner, &area);
    } else {
        ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    }
    const int width = own.right - own.left;
    const int height = own.bottom - own.top;
    int x = area.left + (area.right - area.left - width) / 2;
    int y = area.top + (area.bottom - area.top - height) / 2;
    if (::GetWindowLongA(m_hWnd, GWL_STYLE) & WS_CHILD) {
        POINT corner = {x, y};
        ::ScreenToClient(GetParent(), &corner);
        x = corner.x;
        y = corner.y;
    }
    ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CALLBACK CWnd::StaticWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* window = FromHandlePermanent(hWnd);
    if (window == nullptr && message == WM_NCCREATE && t_creating != nullptr) {
        window = t_creating;
        t_creating = nullptr;
        window->Bind(hWnd);
    }
    if (window == nullptr) {
        return ::DefWindowProcA(hWnd, message, wParam, lParam);
    }
    return window->Dispatch(message, wParam, lParam);
}

LRESULT CWnd::Dispatch(UINT message, WPARAM wParam, LPARAM lParam)
{
    const CurrentMessage saved = m_current;
    m_current = {message, wParam, lParam};
    LRESULT result = WindowProc(message, wParam, lParam);
    m_current = saved;
    if (message == WM_NCDESTROY) {
        // The window is gone: restore the procedure so late messages go where they belong,
        // forget the handle, then let the object end itself if it wants to.
        if (m_superProc != nullptr) {
            UnsubclassWindow();
        } else {
            Unbind();
        }
        PostNcDestroy();
    }
    return result;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    switch (message) {
    case WM_CREATE: {
        const int created = OnCreate(reinterpret_cast<CREATESTRUCTA*>(lParam));
        return created;
    }
    case WM_DESTROY:
        OnDestroy();
        return 0;
    case WM_SIZE:
        OnSize(static_cast<UINT>(wParam), static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        return 0;
    case WM_TIMER:
        OnTimer(wParam);
        return 0;
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_CLOSE:
        OnClose();
        return 0;
    case WM_COMMAND:
        if (lParam != 0 && ReflectToChild(message, wParam, lParam, &result)) {
            return result;
        }
        if (OnCommand(wParam, lParam)) {
            return 0;
        }
        break;
    case WM_NOTIFY:
        if (ReflectToChild(message, wParam, lParam, &result)) {
            return result;
        }
        if (OnNotify(wParam, lParam, &result)) {
            return result;
        }
        break;
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
        if (ReflectToChild(message, wParam, lParam, &result)) {
            return result;
        }
        break;
    default:
        break;
    }
    if (OnMessage(message, wParam, lParam, &result)) {
        return result;
    }
    return Default();
}

BOOL CWnd::ReflectToChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    HWND child = nullptr;
    switch (message) {
    case WM_COMMAND:
        child = reinterpret_cast<HWND>(lParam);
        break;
    case WM_NOTIFY:
        child = reinterpret_cast<const NMHDR*>(lParam)->hwndFrom;
        break;
    case WM_DRAWITEM:
        if (wParam != 0) {
            child = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->hwndItem;
        }
        break;
    case WM_MEASUREITEM:
        if (wParam != 0) {
            child = ::GetDlgItem(m_hWnd, static_cast<int>(wParam));
        }
        break;
    default:
        break;
    }
    CWnd* object = FromHandlePermanent(child);
    return object != nullptr && object != this && object->OnChildNotify(message, wParam, lParam, result);
}

LRESULT CWnd::Default()
{
    return DefWindowProc(m_current.message, m_current.wParam, m_current.lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_superProc != nullptr) {
        return ::CallWindowProcA(m_superProc, m_hWnd, message, wParam, lParam);
    }
    return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

int CWnd::OnCreate(CREATESTRUCTA*)
{
    return static_cast<int>(Default());
}

void CWnd::OnDestroy()
{
    Default();
}

void CWnd::OnSize(UINT, int, int)
{
    Default();
}

void CWnd::OnTimer(UINT_PTR)
{
    Default();
}

void CWnd::OnPaint()
{
    Default();
}

void CWnd::OnClose()
{
    Default();
}

BOOL CWnd::OnCommand(WPARAM, LPARAM)
{
    return FALSE;
}

BOOL CWnd::OnNotify(WPARAM, LPARAM, LRESULT*)
{
    return FALSE;
}

BOOL CWnd::OnChildNotify(UINT, WPARAM, LPARAM, LRESULT*)
{
    return FALSE;
}

BOOL CWnd::OnMessage(UINT, WPARAM, LPARAM, LRESULT*)
{
    return FALSE;
}

void CWnd::PostNcDestroy() {}

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}
