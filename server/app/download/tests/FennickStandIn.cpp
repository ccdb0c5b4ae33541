// Stands in for fnk.exe in the hand-over test: publishes the ready event and the mapping with
// its window handle as the loader does, and writes every WM_COPYDATA it receives (code, size,
// bytes) to copydata.bin beside itself. It ends after the detach code, or after 30 seconds.
#include <windows.h>

#include <cstdint>
#include <string>

namespace {

std::string g_logPath;

void Record(const COPYDATASTRUCT& data)
{
    HANDLE file = ::CreateFileA(g_logPath.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return;
    }
    const std::uint32_t head[2] = {static_cast<std::uint32_t>(data.dwData), data.cbData};
    DWORD written = 0;
    ::WriteFile(file, head, sizeof head, &written, nullptr);
    if (data.lpData != nullptr && data.cbData > 0) {
        ::WriteFile(file, data.lpData, data.cbData, &written, nullptr);
    }
    ::CloseHandle(file);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COPYDATA) {
        const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        Record(*data);
        if (data->dwData == 0) {
            ::PostQuitMessage(0);
        }
        return TRUE;
    }
    if (message == WM_TIMER) {
        ::PostQuitMessage(1);
        return 0;
    }
    return ::DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    g_logPath = path;
    g_logPath = g_logPath.substr(0, g_logPath.find_last_of('\\') + 1) + "copydata.bin";

    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = "FennickStandIn";
    ::RegisterClassA(&windowClass);
    HWND window = ::CreateWindowA("FennickStandIn", "Fennick stand-in", WS_OVERLAPPED, 0, 0, 100, 100, nullptr,
                                  nullptr, instance, nullptr);
    HANDLE mapping = ::CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 65535, "Fennick");
    void* view = mapping ? ::MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, 0) : nullptr;
    if (window == nullptr || view == nullptr) {
        return 2;
    }
    const auto stored = static_cast<std::uint32_t>(reinterpret_cast<UINT_PTR>(window));
    ::CopyMemory(view, &stored, sizeof stored);
    // The event last: once it exists the server reads the mapping.
    HANDLE ready = ::CreateEventA(nullptr, TRUE, TRUE, "FENNICK__EVENT");
    ::SetTimer(window, 1, 30000, nullptr);
    MSG message;
    while (::GetMessageA(&message, nullptr, 0, 0) > 0) {
        ::DispatchMessageA(&message);
    }
    ::CloseHandle(ready);
    ::UnmapViewOfFile(view);
    ::CloseHandle(mapping);
    return 0;
}
