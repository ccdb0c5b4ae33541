// The data-filter libraries under Wine: loading from absolute paths only, the registry list,
// and a filter that faults inside DoFilter without taking the process down.
#include "server/app/engine/FilterCallGuard.h"
#include "server/app/engine/FilterFaultGuard.h"
#include "server/app/engine/Win32FilterLibraries.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>
#include <string>

namespace {

std::string WindowsPath(std::string path)
{
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

std::array<std::uint8_t, 348> RecordOf(const char* symbol)
{
    std::array<std::uint8_t, 348> record{};
    std::memcpy(record.data() + 8, symbol, std::strlen(symbol));
    return record;
}

std::string Lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

CDataDll Loaded(CWin32FilterLibraries& loader, const char* path)
{
    CDataDll library;
    library.path = WindowsPath(path);
    EXPECT_TRUE(loader.LoadFilterDll(library)) << path;
    return library;
}

TEST(FilterLibraries, SamplesPassAndDropByTheirRule)
{
    CWin32FilterLibraries loader("Software\\ZorvTest\\Filters");
    const CDataDll pass = Loaded(loader, FILTER_PASS_DLL);
    const CDataDll drop = Loaded(loader, FILTER_DROP_DLL);
    ASSERT_NE(pass.pfnDoFilter, nullptr);
    ASSERT_NE(drop.pfnDoFilter, nullptr);
    // The dropped symbol is one of the sample set's, and only that one is dropped.
    auto ibm = RecordOf("IBM");
    EXPECT_EQ(CFilterFaultGuard::Call(pass.pfnDoFilter, ibm.data()), 1);
    EXPECT_EQ(CFilterFaultGuard::Call(drop.pfnDoFilter, ibm.data()), 0);
    for (const char* kept : {"MSFT", "IBMX", "IB", "ibm"}) {
        auto record = RecordOf(kept);
        EXPECT_EQ(CFilterFaultGuard::Call(drop.pfnDoFilter, record.data()), 1) << kept;
    }
}

// Each way a filter can fail without handling it: a hardware fault, a C++ throw, a software
// exception, a stack overflow. Each is contained every time (an overflow again after the
// first, so the stack's guard page came back), and the filter's other updates still pass.
TEST(FilterLibraries, EveryFailureInsideTheFilterIsContainedEveryTime)
{
    CWin32FilterLibraries loader("Software\\ZorvTest\\Filters");
    const CDataDll fault = Loaded(loader, FILTER_FAULT_DLL);
    ASSERT_NE(fault.pfnDoFilter, nullptr);
    auto fine = RecordOf("FINE");
    for (const char* kind : {"FAULT", "THROW", "RAISE", "OVERFLOW"}) {
        SCOPED_TRACE(kind);
        auto failing = RecordOf(kind);
        for (int i = 0; i < 3; ++i) {
            EXPECT_FALSE(CFilterFaultGuard::Call(fault.pfnDoFilter, failing.data()));
            EXPECT_EQ(CFilterFaultGuard::Call(fault.pfnDoFilter, fine.data()), 1);
        }
    }
    // A filter that handles its own exception is left to do so: its answer counts.
    auto caught = RecordOf("CAUGHT");
    EXPECT_EQ(CFilterFaultGuard::Call(fault.pfnDoFilter, caught.data()), 0);

    // The thread's own exception handling still works after the recoveries.
    bool ownCaught = false;
    try {
        throw std::runtime_error("after");
    } catch (const std::runtime_error&) {
        ownCaught = true;
    }
    EXPECT_TRUE(ownCaught);

    // The document's view: the failing update is dropped, then the library is left alone, and
    // the owner learns which library it was.
    std::vector<std::string> disabled;
    CFilterCallGuard guard([](PFNDOFILTER entry, std::uint8_t* record) { return CFilterFaultGuard::Call(entry, record); },
                           [&](PFNDOFILTER entry) { disabled.push_back(CFilterFaultGuard::LibraryPath(entry)); });
    auto throwing = RecordOf("THROW");
    EXPECT_EQ(guard.Call(fault.pfnDoFilter, throwing.data()), 0);
    EXPECT_EQ(guard.Call(fault.pfnDoFilter, throwing.data()), 1);
    ASSERT_EQ(disabled.size(), 1u);
    EXPECT_EQ(Lowered(disabled[0]), Lowered(WindowsPath(FILTER_FAULT_DLL)));
}

TEST(FilterLibraries, OnlyAbsolutePathsToExistingFilesLoad)
{
    const std::string pass = WindowsPath(FILTER_PASS_DLL);
    const std::string folder = pass.substr(0, pass.find_last_of('\\'));
    const std::string cases[] = {"PassFilter.dll", ".\\PassFilter.dll", folder, folder + "\\Missing.dll", ""};
    CWin32FilterLibraries loader("Software\\ZorvTest\\Filters");
    for (const std::string& path : cases) {
        SCOPED_TRACE(path);
        CDataDll library;
        library.path = path;
        EXPECT_FALSE(loader.LoadFilterDll(library));
        EXPECT_EQ(library.hModule, nullptr);
        EXPECT_EQ(library.pfnDoFilter, nullptr);
    }
    EXPECT_TRUE(CWin32FilterLibraries::IsLoadablePath(pass));
}

TEST(FilterLibraries, RegistryListKeepsEntriesWithBothValues)
{
    const std::string base = "Software\\ZorvTest\\FilterList";
    ::RegDeleteTreeA(HKEY_CURRENT_USER, base.c_str());
    auto write = [&](const char* subkey, const char* path, const char* name) {
        HKEY key = nullptr;
        ASSERT_EQ(::RegCreateKeyExA(HKEY_CURRENT_USER, (base + "\\DLL\\" + subkey).c_str(), 0, nullptr, 0, KEY_WRITE,
                                    nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        if (path != nullptr) {
            ::RegSetValueExA(key, "dllPath", 0, REG_SZ, reinterpret_cast<const BYTE*>(path), std::strlen(path) + 1);
        }
        if (name != nullptr) {
            ::RegSetValueExA(key, "dllName", 0, REG_SZ, reinterpret_cast<const BYTE*>(name), std::strlen(name) + 1);
        }
        ::RegCloseKey(key);
    };
    const std::string pass = WindowsPath(FILTER_PASS_DLL);
    write("a", pass.c_str(), "Pass");
    write("b", pass.c_str(), nullptr);
    write("c", "PassFilter.dll", "Relative");

    CWin32FilterLibraries loader(base);
    const std::vector<CDataDll> libraries = loader.Load();
    ASSERT_EQ(libraries.size(), 2u);
    EXPECT_EQ(libraries[0].name, "Pass");
    EXPECT_NE(libraries[0].pfnDoFilter, nullptr);
    EXPECT_EQ(libraries[1].name, "Relative");
    EXPECT_EQ(libraries[1].hModule, nullptr) << "listed, but not loaded";
    ::RegDeleteTreeA(HKEY_CURRENT_USER, base.c_str());
}

}  // namespace
