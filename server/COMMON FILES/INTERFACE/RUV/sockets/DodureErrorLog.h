#pragma once

#include "framework/afx/OleDateTime.h"

#include <string>
#include <utility>

// The server threads' error file: one dated line per start-up failure, appended to a plain
// text file in the working folder, so a user can read why a port never answered.
class CDodureErrorLog {
public:
    static constexpr const char* kFileName = "dodure.err";

    explicit CDodureErrorLog(std::string path = kFileName) : m_path(std::move(path)) {}

    // "dd/mm/yyyy : hh:mm:ss - message" and CR LF, with the local time given.
    static std::string FormatLine(const COleDateTime& localTime, const std::string& message);

    // Appends the line with the local time now; the file is made when missing. False when it
    // cannot be written.
    bool Append(const std::string& message) const;

    const std::string& GetPath() const { return m_path; }

private:
    std::string m_path;
};
