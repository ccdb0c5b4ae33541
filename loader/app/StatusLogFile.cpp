#include "loader/app/StatusLogFile.h"

#include "server/feed/helpers/FileNames.h"

std::string CStatusLogFile::MakePath(std::string folder, const COleDateTime& now, const std::string& dateTimeFormat)
{
    std::string name = "Status log " + now.Format(dateTimeFormat.c_str());
    MakeValidFileName(name);
    if (!folder.empty() && folder.back() != '\\') {
        folder += '\\';
    }
    return folder + name + ".txt";
}

std::string CStatusLogFile::MakeContents(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += kLineEnd;
    }
    return text;
}
