#include "neighbours/tracewell/TracewellWindow.h"

#include <commctrl.h>

#include <vector>

namespace {

constexpr const char* kClassName = "TracewellMainWindow";
constexpr int kColumnWidths[CTracewellRow::kColumnCount] = {140, 90, 140, 120, 600};

bool RegisterWindowClass(WNDPROC proc)
{
    static const bool registered = [proc] {
        WNDCLASSA wc{};
        wc.lpfnWndProc = proc;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.hCursor = ::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
        wc.hIcon = ::LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = kClassName;
        return ::RegisterClassA(&wc) != 0;
    }();
    return registered;
}

std::uint32_t ReadHandle(const std::uint8_t* view)
{
    return static_cast<std::uint32_t>(view[0]) | static_cast<std::uint32_t>(view[1]) << 8 |
           static_cast<std::uint32_t>(view[2]) << 16 | static_cast<std::uint32_t>(view[3]) << 24;
}

HWND ToHwnd(std::uint32_t handle)
{
    return reinterpret_cast<HWND>(static_cast<LONG_PTR>(static_cast<LONG>(handle)));
}

}  // namespace

CTracewellWindow::CTracewellWindow(std::string timeFormat) : m_timeFormat(std::move(timeFormat)) {}

CTracewellWindow::~CTracewellWindow()
{
    if (m_window != nullptr) {
        ::DestroyWindow(m_window);
    }
    if (m_mapping != nullptr) {
        ::CloseHandle(m_mapping);
    }
}

CTracewellWindow::CreateResult CTracewellWindow::Create(bool quitOnClose)
{
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES};
    ::InitCommonControlsEx(&controls);
    if (!RegisterWindowClass(&WindowProc)) {
        return CreateResult::failed;
    }
    m_window = ::CreateWindowExA(0, kClassName, "Tracewell", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 1000,
                                 500, nullptr, nullptr, ::GetModuleHandleA(nullptr), this);
    if (m_window == nullptr || m_list == nullptr) {
        return CreateResult::failed;
    }
    if (!Publish()) {
        ::DestroyWindow(m_window);
        return m_otherViewer != nullptr ? CreateResult::otherViewerRuns : CreateResult::failed;
    }
    m_quitOnClose = quitOnClose;
    return CreateResult::created;
}

// Makes the mapping and writes the window handle into it. A mapping that already names a
// live window belongs to another viewer, which keeps it.
bool CTracewellWindow::Publish()
{
    m_mapping = ::CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kMappingSize, kMappingName);
    const bool existed = ::GetLastError() == ERROR_ALREADY_EXISTS;
    if (m_mapping == nullptr) {
        return false;
    }
    auto* view = static_cast<std::uint8_t*>(::MapViewOfFile(m_mapping, FILE_MAP_WRITE, 0, 0, kMappingSize));
    if (view == nullptr) {
        return false;
    }
    const HWND published = ToHwnd(ReadHandle(view));
    if (existed && published != nullptr && published != m_window && ::IsWindow(published)) {
        m_otherViewer = published;
        ::UnmapViewOfFile(view);
        return false;
    }
    const auto handle = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(m_window));
    for (int i = 0; i < 4; ++i) {
        view[i] = static_cast<std::uint8_t>(handle >> (8 * i));
    }
    ::UnmapViewOfFile(view);
    return true;
}

LRESULT CALLBACK CTracewellWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* self = static_cast<CTracewellWindow*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        self->m_window = window;
        ::SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<CTracewellWindow*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
    if (self == nullptr) {
        return ::DefWindowProcA(window, message, wParam, lParam);
    }
    return self->OnMessage(message, wParam, lParam);
}

LRESULT CTracewellWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        return CreateList() ? 0 : -1;
    case WM_SIZE:
        ::MoveWindow(m_list, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        return 0;
    case WM_SETFOCUS:
        ::SetFocus(m_list);
        return 0;
    case WM_COPYDATA:
        return OnCopyData(reinterpret_cast<const COPYDATASTRUCT*>(lParam)) ? TRUE : FALSE;
    case WM_TIMER:
        if (wParam == kListTimer) {
            ::KillTimer(m_window, kListTimer);
            ListPendingRows();
        }
        return 0;
    case WM_NCDESTROY: {
        const HWND window = m_window;
        m_window = nullptr;
        m_list = nullptr;
        ::SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        if (m_quitOnClose) {
            ::PostQuitMessage(0);
        }
        return ::DefWindowProcA(window, message, wParam, lParam);
    }
    default:
        return ::DefWindowProcA(m_window, message, wParam, lParam);
    }
}

bool CTracewellWindow::CreateList()
{
    RECT client{};
    ::GetClientRect(m_window, &client);
    m_list = ::CreateWindowExA(0, WC_LISTVIEWA, "",
                               WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER, 0, 0,
                               client.right, client.bottom, m_window, nullptr, ::GetModuleHandleA(nullptr), nullptr);
    if (m_list == nullptr) {
        return false;
    }
    ::SendMessageA(m_list, WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    ::SendMessageA(m_list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    for (std::size_t i = 0; i < CTracewellRow::kColumnCount; ++i) {
        LVCOLUMNA column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        column.pszText = const_cast<char*>(CTracewellRow::kColumnTitles[i]);
        column.cx = kColumnWidths[i];
        column.iSubItem = static_cast<int>(i);
        ::SendMessageA(m_list, LVM_INSERTCOLUMNA, i, reinterpret_cast<LPARAM>(&column));
    }
    return true;
}

bool CTracewellWindow::OnCopyData(const COPYDATASTRUCT* data)
{
    if (data == nullptr) {
        return false;
    }
    const std::optional<CTracewellRow> row =
        CTracewellRow::FromCopyData(static_cast<const std::uint8_t*>(data->lpData), data->cbData, m_timeFormat);
    if (!row) {
        return false;
    }
    if (m_pending.empty()) {
        ::SetTimer(m_window, kListTimer, kListDelayMs, nullptr);
    }
    m_pending.push_back(*row);
    if (m_pending.size() > CTracewellRow::kMaxRows) {
        m_pending.pop_front();
    }
    return true;
}

void CTracewellWindow::ListPendingRows()
{
    if (m_pending.empty()) {
        return;
    }
    ::SendMessageA(m_list, WM_SETREDRAW, FALSE, 0);
    for (const CTracewellRow& row : m_pending) {
        AddRow(row);
    }
    m_pending.clear();
    ::SendMessageA(m_list, WM_SETREDRAW, TRUE, 0);
    ::SendMessageA(m_list, LVM_ENSUREVISIBLE, GetRowCount() - 1, FALSE);
    ::InvalidateRect(m_list, nullptr, FALSE);
}

void CTracewellWindow::AddRow(const CTracewellRow& row)
{
    while (static_cast<std::size_t>(GetRowCount()) >= CTracewellRow::kMaxRows) {
        ::SendMessageA(m_list, LVM_DELETEITEM, 0, 0);
    }
    const auto& columns = row.GetColumns();
    LVITEMA item{};
    item.mask = LVIF_TEXT;
    item.iItem = GetRowCount();
    item.pszText = const_cast<char*>(columns[0].c_str());
    const int index = static_cast<int>(::SendMessageA(m_list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
    if (index < 0) {
        return;
    }
    for (std::size_t i = 1; i < columns.size(); ++i) {
        LVITEMA cell{};
        cell.iSubItem = static_cast<int>(i);
        cell.pszText = const_cast<char*>(columns[i].c_str());
        ::SendMessageA(m_list, LVM_SETITEMTEXTA, index, reinterpret_cast<LPARAM>(&cell));
    }
}

int CTracewellWindow::GetRowCount() const
{
    return m_list != nullptr ? static_cast<int>(::SendMessageA(m_list, LVM_GETITEMCOUNT, 0, 0)) : 0;
}

std::string CTracewellWindow::GetCell(int row, int column) const
{
    std::vector<char> buffer(1024);
    LVITEMA item{};
    item.iSubItem = column;
    item.pszText = buffer.data();
    item.cchTextMax = static_cast<int>(buffer.size());
    const auto length = ::SendMessageA(m_list, LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}
