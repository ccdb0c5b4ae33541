#include "server/app/startup/CrashReportFile.h"

#include "server/feed/helpers/FileNames.h"

std::string CCrashReportFile::FileName(const std::string& localDateTimeText, std::uint32_t milliseconds)
{
    std::string name = "Exception " + localDateTimeText + " " + std::to_string(milliseconds);
    MakeValidFileName(name);
    return name + ".txt";
}
