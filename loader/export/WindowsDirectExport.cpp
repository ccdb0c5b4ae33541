#include "loader/export/WindowsDirectExport.h"

#include <windows.h>

namespace {

// The running program's folder, with its backslash.
std::string ProgramFolder()
{
    char path[MAX_PATH + 1] = {};
    const DWORD length = ::GetModuleFileNameA(nullptr, path, MAX_PATH + 1);
    const std::string file = length == 0 || length > MAX_PATH ? std::string() : std::string(path, length);
    const std::size_t slash = file.find_last_of('\\');
    return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
}

}  // namespace

CWindowsDirectExport::CWindowsDirectExport(const CTimeZoneList& zones, CLoaderLog& log)
    : m_setupSystem(ProgramFolder()),
      m_installer(m_setupSystem),
      m_platform(m_registry),
      m_exporter(zones, m_client, m_platform, m_installer, log)
{
}

void CWindowsDirectExport::ExportDirect(const SIBLoad& order, SIBRequest& request)
{
    m_exporter.ExportDirect(order, request);
}
