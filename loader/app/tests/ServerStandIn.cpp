#include "loader/app/tests/ServerStandIn.h"

#include "framework/testing/FileText.h"
#include "framework/testing/LeftoverCopies.h"
#include "framework/testing/ProcessList.h"
#include "framework/testing/TestFolder.h"
#include "framework/testing/WaitUntil.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>

namespace fnk_test {

bool EventExists(const char* name)
{
    HANDLE event = ::OpenEventA(SYNCHRONIZE, FALSE, name);
    if (event == nullptr) {
        return false;
    }
    ::CloseHandle(event);
    return true;
}

bool NoEarlierLoader()
{
    for (const char* loader : {"fnk.exe", kScaledPacingLoader}) {
        gui_driver::EndLeftoverCopies(loader);
    }
    if (gui_driver::WaitUntil([] { return !EventExists("FENNICK_APP__EVENT"); })) {
        return true;
    }
    std::fprintf(stderr, "the loader's event FENNICK_APP__EVENT stays; loaders running: %s %s\n",
                 gui_driver::DescribeProcesses(gui_driver::FindProcesses("fnk.exe")).c_str(),
                 gui_driver::DescribeProcesses(gui_driver::FindProcesses(kScaledPacingLoader)).c_str());
    return false;
}

bool WaitForLoaderReady(const gui_driver::CTestProcess& loader, DWORD timeoutMs)
{
    if (gui_driver::WaitUntil([&] { return EventExists("FENNICK__EVENT") || !loader.IsRunning(); }, timeoutMs) &&
        EventExists("FENNICK__EVENT")) {
        return true;
    }
    std::fprintf(stderr, "fnk.exe made no FENNICK__EVENT within %lu s: %s\n", timeoutMs / 1000,
                 gui_driver::DescribeTopWindows(loader.GetPid()).c_str());
    return false;
}

// What the server does: the window handle from the first four bytes of the mapping, read as
// a 32-bit value and sign-extended, as a 64-bit reader must.
HWND ReadLoaderWindow()
{
    HANDLE mapping = ::OpenFileMappingA(FILE_MAP_READ, FALSE, "Fennick");
    if (mapping == nullptr) {
        return nullptr;
    }
    HWND window = nullptr;
    if (const void* view = ::MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 4)) {
        std::int32_t value = 0;
        std::memcpy(&value, view, sizeof value);
        window = reinterpret_cast<HWND>(static_cast<std::intptr_t>(value));
        ::UnmapViewOfFile(view);
    }
    ::CloseHandle(mapping);
    return window;
}

namespace {

bool Send(HWND window, ULONG_PTR code, const void* data, DWORD size, DWORD_PTR& result)
{
    COPYDATASTRUCT copy{code, size, const_cast<void*>(data)};
    return ::SendMessageTimeoutA(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&copy), SMTO_ABORTIFHUNG, 10000,
                                 &result) != 0;
}

}  // namespace

bool SendCopyData(HWND window, ULONG_PTR code, const void* data, DWORD size)
{
    DWORD_PTR result = 0;
    return Send(window, code, data, size, result);
}

DWORD_PTR SendOrderBlock(HWND window, const void* data, DWORD size)
{
    DWORD_PTR result = 0;
    return Send(window, 2, data, size, result) ? result : 0;
}

DWORD_PTR SendOrder(HWND window, const SIBLoad& order)
{
    const auto bytes = order.ToBytes();
    return SendOrderBlock(window, bytes.data(), static_cast<DWORD>(bytes.size()));
}

// The lines of the status list. Read as wide text: only that form crosses processes whole.
std::vector<std::string> StatusLines(HWND dialog)
{
    std::vector<std::string> lines;
    HWND list = ::GetDlgItem(dialog, 1000);
    const LRESULT count = ::SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        wchar_t wide[1024] = {};
        if (::SendMessageW(list, LB_GETTEXTLEN, i, 0) >= static_cast<LRESULT>(std::size(wide))) {
            continue;
        }
        ::SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(wide));
        char text[2048] = {};
        ::WideCharToMultiByte(CP_ACP, 0, wide, -1, text, sizeof text, nullptr, nullptr);
        lines.push_back(text);
    }
    return lines;
}

std::string StatusText(HWND dialog)
{
    std::string all;
    for (const std::string& line : StatusLines(dialog)) {
        all += line + "\n";
    }
    return all;
}

bool HasStatusLine(HWND dialog, const std::string& part)
{
    for (const std::string& line : StatusLines(dialog)) {
        if (line.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// The files of the export folder whose names begin with `prefix`.
std::vector<std::string> FilesStartingWith(const std::string& folder, const std::string& prefix)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = ::FindFirstFileA((folder + prefix + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return names;
    }
    do {
        names.push_back(found.cFileName);
    } while (::FindNextFileA(search, &found));
    ::FindClose(search);
    return names;
}

std::optional<std::string> ExportedText(const std::string& folder, const std::string& symbol)
{
    const auto names = FilesStartingWith(folder, symbol + " ");
    if (names.size() != 1) {
        return std::nullopt;
    }
    return gui_driver::ReadFileText(folder + names.front());
}

std::string MakeTestFolder(const std::string& name)
{
    const std::filesystem::path folder = test_folder::Make(name);
    return folder.empty() ? std::string() : folder.string() + "\\";
}

bool ClearFolder(const std::string& folder)
{
    return test_folder::Clear(folder);
}

bool RemoveFolder(const std::string& folder)
{
    return test_folder::Remove(folder);
}

SIBLoad Order(const char* symbol, std::uint32_t type, const COleDateTime& first, const COleDateTime& last)
{
    SIBLoad order(COleDateTime(2024, 1, 15, 12, 0, 0));
    order.m_symbolName = symbol;
    order.m_contractSymbol = symbol;
    order.m_secType = "STK";
    order.m_exchange = "SMART";
    order.m_currency = "USD";
    order.m_timeZone = "GMT Standard Time";  // UTC in January
    order.m_exportMode = SIBLoad::kTextFile;
    order.m_textLayout = SIBLoad::kHeaderLayout;
    order.m_decimals = 2;
    order.m_dataTypes = type;
    order.m_rangeType = 1;
    order.m_firstDate = first;
    order.m_lastDate = last;
    return order;
}

bool WriteLoaderOptions(unsigned port, const std::string& folder)
{
    using namespace gui_driver;
    // The loader reads more of the server's tree than these values: nothing another test left
    // there may reach it.
    DeleteRegTree(kProductKey);
    return WriteRegString(kInstallKey, "ZORVv3Path", folder) && WriteRegString(kOptionsKey, "host", "127.0.0.1") &&
           WriteRegDword(kOptionsKey, "port", port) && WriteRegString(kOptionsKey, "exportTextPath", folder) &&
           WriteRegDword(kOptionsKey, "fnkBarFrame", 1) && WriteRegDword(kOptionsKey, "fnkTimerCkeckFrame", 5000);
}

}  // namespace fnk_test
