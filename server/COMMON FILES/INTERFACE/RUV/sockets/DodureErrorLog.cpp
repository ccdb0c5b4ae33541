#include "server/COMMON FILES/INTERFACE/RUV/sockets/DodureErrorLog.h"

#include <fstream>

std::string CDodureErrorLog::FormatLine(const COleDateTime& localTime, const std::string& message)
{
    return localTime.Format("%d/%m/%Y") + " : " + localTime.Format("%H:%M:%S") + " - " + message + "\r\n";
}

bool CDodureErrorLog::Append(const std::string& message) const
{
    std::ofstream file(m_path, std::ios::binary | std::ios::app);
    if (!file) {
        return false;
    }
    file << FormatLine(COleDateTime::Now(), message);
    return static_cast<bool>(file.flush());
}
