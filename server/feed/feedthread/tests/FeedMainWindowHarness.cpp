#include "server/feed/feedthread/tests/FeedMainWindowHarness.h"

#include "server/feed/feedthread/FeedStatusText.h"

#include <algorithm>
#include <cstdio>

namespace {

const char kClassName[] = "ZorvFeedMainWindowHarness";

void RegisterHarnessClass(WNDPROC procedure)
{
    static const bool registered = [procedure] {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = procedure;
        windowClass.hInstance = ::GetModuleHandleA(nullptr);
        windowClass.lpszClassName = kClassName;
        return ::RegisterClassA(&windowClass) != 0;
    }();
    (void)registered;
}

}  // namespace

CFeedMainWindowHarness::CFeedMainWindowHarness(CDataFeedClient& feed)
    : m_feed(feed), m_feedToMainMessage(::RegisterWindowMessageA("FEEDTOMAINMESSAGE"))
{
    RegisterHarnessClass(&CFeedMainWindowHarness::WindowProc);
    m_window = ::CreateWindowExA(0, kClassName, "feed harness", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                 ::GetModuleHandleA(nullptr), nullptr);
    ::SetWindowLongPtrA(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

CFeedMainWindowHarness::~CFeedMainWindowHarness()
{
    ::SetWindowLongPtrA(m_window, GWLP_USERDATA, 0);
    ::DestroyWindow(m_window);
}

LRESULT CALLBACK CFeedMainWindowHarness::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<CFeedMainWindowHarness*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
    if (self != nullptr && message == WM_COPYDATA && lParam != 0) {
        self->OnCopyData(*reinterpret_cast<const COPYDATASTRUCT*>(lParam));
        return TRUE;
    }
    if (self != nullptr && message == self->m_feedToMainMessage) {
        self->OnFeedMessage(wParam);
        return 1;
    }
    return ::DefWindowProcA(window, message, wParam, lParam);
}

void CFeedMainWindowHarness::OnCopyData(const COPYDATASTRUCT& data)
{
    std::string report = std::to_string(data.dwData);
    if (data.dwData == CFeedStatusText::statusText || data.dwData == CFeedStatusText::mainStatusText) {
        std::string text;
        if (!CFeedStatusText::Read(data.lpData, data.cbData, text)) {
            ++m_refusedBlocks;
            return;
        }
        report += " " + text;
    } else if (data.cbData != 0) {
        ++m_refusedBlocks;  // the other reports carry no data
    }
    m_reports.push_back(report);
}

void CFeedMainWindowHarness::OnFeedMessage(WPARAM code)
{
    if (code != 1 && code != 13) {
        return;
    }
    ++m_announcements;
    // One hold of the channel for everything in it, as the main frame reads it.
    std::vector<CVendorData> records;
    m_feed.GetVendorChannel().TakeAllRecords(records);
    m_recordCount += records.size();
    if (m_keepRecords) {
        for (CVendorData& record : records) {
            m_records.push_back({code, std::move(record)});
        }
    }
}

std::size_t CFeedMainWindowHarness::CountReports(const std::string& report) const
{
    return static_cast<std::size_t>(std::count(m_reports.begin(), m_reports.end(), report));
}

std::vector<std::string> CFeedMainWindowHarness::GetTickRecords() const
{
    std::vector<std::string> out;
    for (const Record& record : m_records) {
        if (record.announce == 1) {
            out.push_back(Describe(record.data));
        }
    }
    return out;
}

std::vector<std::string> CFeedMainWindowHarness::GetAnsweredSymbols() const
{
    std::vector<std::string> out;
    for (const Record& record : m_records) {
        if (record.announce == 13) {
            out.push_back(record.data.m_symbol);
        }
    }
    return out;
}

void CFeedMainWindowHarness::Clear()
{
    m_reports.clear();
    m_records.clear();
    m_recordCount = 0;
    m_announcements = 0;
}

bool CFeedMainWindowHarness::PumpUntil(const std::function<bool()>& done, DWORD timeoutMs)
{
    const ULONGLONG deadline = ::GetTickCount64() + timeoutMs;
    for (;;) {
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        if (done()) {
            return true;
        }
        if (::GetTickCount64() >= deadline) {
            return false;
        }
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

void CFeedMainWindowHarness::Pump(DWORD milliseconds)
{
    const ULONGLONG end = ::GetTickCount64() + milliseconds;
    PumpUntil([end] { return ::GetTickCount64() >= end; }, milliseconds + 1000);
}

std::string CFeedMainWindowHarness::Describe(const CVendorData& record)
{
    std::string text;
    for (const CVendorField& field : record.m_fields) {
        char one[96];
        std::snprintf(one, sizeof one, "{%g,%u,%u}", field.m_value, field.m_size, field.m_kind);
        text += one;
    }
    return text;
}
