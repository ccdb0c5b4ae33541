#pragma once

#include <string>

// The record log of a channel reader: the file its records would be logged to and whether
// they are. The server threads name "wrs.txt" and keep the switch off, and nothing in the
// server turns it on, so no writer stands behind it.
class CChannelRecordLog {
public:
    void Set(const std::string& fileName, bool on)
    {
        m_fileName = fileName;
        m_on = on;
    }

    const std::string& GetFileName() const { return m_fileName; }
    bool IsOn() const { return m_on; }

private:
    std::string m_fileName;
    bool m_on = false;
};
