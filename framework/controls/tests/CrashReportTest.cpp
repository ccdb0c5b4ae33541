#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string Here()
{
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder = path;
    return folder.substr(0, folder.find_last_of('\\') + 1);
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> Reports(const std::string& folder)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA found = {};
    HANDLE search = ::FindFirstFileA((folder + "\\Exception *.txt").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return names;
    }
    do {
        names.push_back(found.cFileName);
    } while (::FindNextFileA(search, &found));
    ::FindClose(search);
    return names;
}

TEST(CrashReport, AFaultInAWindowProcedureWritesTheReportTellsTheUserAndEndsWithAFailureCode)
{
    char temp[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, temp);
    const std::string folder = std::string(temp) + "zorv-crash-" + std::to_string(::GetCurrentProcessId());
    ::CreateDirectoryA(folder.c_str(), nullptr);

    std::string command = "\"" + Here() + "crash_report_child.exe\" \"" + folder + "\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    ASSERT_TRUE(::CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                 &process));
    ASSERT_EQ(::WaitForSingleObject(process.hProcess, 60000), WAIT_OBJECT_0);
    DWORD exitCode = 0;
    ::GetExitCodeProcess(process.hProcess, &exitCode);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    EXPECT_EQ(exitCode, 0xC0000005u);

    const std::vector<std::string> reports = Reports(folder);
    ASSERT_EQ(reports.size(), 1u);
    const std::string path = folder + "\\" + reports[0];
    const std::string text = ReadFile(path);
    EXPECT_EQ(text.rfind("EXCEPTION_ACCESS_VIOLATION (0xC0000005) at 0x", 0), 0u) << text;
    EXPECT_NE(text.find("writing address 0x0000000000000000"), std::string::npos) << text;
    EXPECT_NE(text.find("\r\nRAX="), std::string::npos) << text;
    EXPECT_NE(text.find("\r\n#0 0x"), std::string::npos) << text;
    EXPECT_NE(text.find("crash_report_child.exe"), std::string::npos) << text;
    EXPECT_EQ(ReadFile(folder + "\\box.txt"), "Exception occured! Please see the file:\r\n" + path);

    ::DeleteFileA(path.c_str());
    ::DeleteFileA((folder + "\\box.txt").c_str());
    ::RemoveDirectoryA(folder.c_str());
}

}  // namespace
