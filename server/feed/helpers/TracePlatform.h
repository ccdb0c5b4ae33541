#pragma once

#include <memory>
#include <optional>
#include <string>

class ILocaleDateReader;
class ITraceViewerConnection;
class ITracewellLink;

// What the trace, runtime-log and path helpers take from the operating system. The Windows
// builds link the Win32 forms (library feed_trace_win32); the native build links stand-ins
// (feed_trace_native) with no viewer, no registry and the default date order, so portable
// code that traces still links and runs there.
namespace feed_platform {

// A not yet connected socket for the trace viewer.
std::unique_ptr<ITraceViewerConnection> CreateTraceViewerConnection();
// Text in the calling thread's ANSI code page, as UTF-16.
std::u16string AnsiToUtf16(const std::string& text);

std::unique_ptr<ITracewellLink> CreateTracewellLink();
std::unique_ptr<ILocaleDateReader> CreateLocaleDateReader();

// Nothing when a value is not set or cannot be read.
std::optional<std::string> ReadEnvironmentVariable(const char* name);
std::optional<std::string> ReadCurrentDirectory();
std::optional<std::string> ReadProgramFolder();
// "ZORVv3Path" of the install key (ProgramPaths.h).
std::optional<std::string> ReadInstallPathValue();

}  // namespace feed_platform
