#pragma once

// The server's side of the loader, for the tests and the screenshot scene: the loader's
// options, its window found through the mapping "Fennick", orders sent by WM_COPYDATA, and
// what the loader shows (status lines) and writes (files).

#include "framework/testing/Registry.h"
#include "framework/testing/TestProcess.h"
#include "framework/testing/WaitUntil.h"
#include "framework/testing/WindowSearch.h"
#include "loader/app/tests/ScaledPacingLoader.h"
#include "loader/records/SIBLoad.h"

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fnk_test {

const std::string kProductKey = "Software\\Kestrane Software";
const std::string kOptionsKey = "Software\\Kestrane Software\\Quoriant RT\\3.2\\TWS\\Options";
const std::string kInstallKey = "Software\\Kestrane Software\\Quoriant RT\\3.2\\TWS";

bool EventExists(const char* name);
// Makes sure no loader of an earlier case or test runs before a test starts one: a copy left
// behind (the shipped loader or the one with shortened pacing) is ended, saying so, and its
// single-instance event waited out. False, saying what runs, when the event stays.
bool NoEarlierLoader();
// Waits until `loader` takes orders (its ready event exists). False after the limit, saying on
// stderr what it shows instead, or that it has ended.
bool WaitForLoaderReady(const gui_driver::CTestProcess& loader, DWORD timeoutMs = gui_driver::kProgramStartTimeoutMs);
// The window handle in the mapping's first four bytes, read as the server does.
HWND ReadLoaderWindow();
bool SendCopyData(HWND window, ULONG_PTR code, const void* data = nullptr, DWORD size = 0);
// Sends a block as an order (code 2), as the server does: the loader's answer (OrderAnswer), or
// 0 when the message did not reach it.
DWORD_PTR SendOrderBlock(HWND window, const void* data, DWORD size);
DWORD_PTR SendOrder(HWND window, const SIBLoad& order);
std::vector<std::string> StatusLines(HWND dialog);
// The status list as one text, a line each: what a failed check prints.
std::string StatusText(HWND dialog);
bool HasStatusLine(HWND dialog, const std::string& part);
// The names of the files in `folder` (ending in a backslash) that begin with `prefix`.
std::vector<std::string> FilesStartingWith(const std::string& folder, const std::string& prefix);
// The text of the one file in `folder` whose name begins with `symbol` and a blank; nothing
// when there is not exactly one.
std::optional<std::string> ExportedText(const std::string& folder, const std::string& symbol);
// A new folder of this test program's own under the temporary folder, its path ending in a
// backslash (test_folder::Make); "" when none can be made.
std::string MakeTestFolder(const std::string& name);
// Deletes what `folder` holds, or the folder with it, only when it is one MakeTestFolder made
// (test_folder::Clear and Remove); any other path is refused and said so.
bool ClearFolder(const std::string& folder);
bool RemoveFolder(const std::string& folder);
// A text-file order of one data type over a date range, for a stock the simulator makes up.
SIBLoad Order(const char* symbol, std::uint32_t type, const COleDateTime& first, const COleDateTime& last);
// The options the loader reads, and nothing else of the server's tree: the simulator's port,
// `folder` for exports and the status log, one-day chunks and the shortest pacing interval.
bool WriteLoaderOptions(unsigned port, const std::string& folder);

}  // namespace fnk_test
