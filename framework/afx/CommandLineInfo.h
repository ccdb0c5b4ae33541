#pragma once

#include <string>
#include <vector>

// What the program was asked to do on its command line: a new document, open the file named
// there, or print it and end ("/p file" on the default printer, "/pt file printer driver port"
// on the printer named, as the shell's print verbs run the program). "/nologo" (or "-nologo"),
// the automation flags and the print flags turn the splash window off: a print shows no window.
class CCommandLineInfo {
public:
    enum ShellCommand { FileNew, FileOpen, FilePrint, FilePrintTo, FileNothing };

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
    // "/pt" only: the printer, its driver and its port, in the order the verb passes them.
    std::string m_strPrinterName;
    std::string m_strDriverName;
    std::string m_strPortName;

private:
    bool m_print = false;
    bool m_printTo = false;
};
