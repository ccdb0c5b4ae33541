#pragma once

#include <windows.h>

#include <functional>
#include <string>

// Writes a report when an exception nobody handles ends the program: the fault's reason, the
// registers and the stack go to a file in the program's folder, the user is told where it is,
// and the process ends with the exception code as its exit code, so a crash never looks like
// success to whoever started it.
class CCrashReport {
public:
    // Builds the report's file name (without folder); the program passes its own, with its
    // date format. Without one, CrashFileName::Default is used.
    using FileNameBuilder = std::function<std::string()>;

    // Arms the report: unhandled exceptions of every thread now reach Filter.
    static void Install(const std::string& folder, FileNameBuilder fileName = FileNameBuilder());
    // Runs a message loop (or any work) with the report armed, and makes sure an exception raised
    // inside a window procedure reaches the report instead of being swallowed on its way back
    // through the system's callback.
    static int RunGuarded(const std::function<int()>& loop);

    // Writes the report file; returns its path, or an empty text when it could not be created.
    static std::string WriteReport(EXCEPTION_POINTERS* pointers);

private:
    static LONG WINAPI Filter(EXCEPTION_POINTERS* pointers);
};
