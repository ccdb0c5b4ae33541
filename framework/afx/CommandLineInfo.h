#pragma once

#include <string>
#include <vector>

// What the program was asked to do on its command line: a new document, or open the file
// named there. "/nologo" (or "-nologo") and the automation flags turn the splash window off.
class CCommandLineInfo {
public:
    enum ShellCommand { FileNew, FileOpen, FileNothing };

    CCommandLineInfo() = default;
    virtual ~CCommandLineInfo() = default;

    // One argument; `flag` when it began with '/' or '-' (the sign is removed), `last` for the
    // last argument.
    virtual void ParseParam(const std::string& param, bool flag, bool last);

    // Parses every argument after the program name.
    void ParseArguments(const std::vector<std::string>& arguments);

    // Splits a Windows command line (without the program name) the way the C runtime does:
    // blanks separate, double quotes group, backslashes escape only before a quote.
    static std::vector<std::string> SplitCommandLine(const std::string& commandLine);

    bool m_bShowSplash = true;
    ShellCommand m_nShellCommand = FileNew;
    std::string m_strFileName;
};
