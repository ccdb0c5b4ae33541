#include "framework/afx/CommandLineInfo.h"

#include <algorithm>
#include <cctype>

namespace {

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

void CCommandLineInfo::ParseParam(const std::string& param, bool flag, bool)
{
    if (flag) {
        const std::string name = Lower(param);
        if (name == "nologo" || name == "embedding" || name == "automation") {
            m_bShowSplash = false;
        } else if (name == "p" || name == "pt") {
            m_bShowSplash = false;
            m_print = true;
            m_printTo = m_printTo || name == "pt";
        }
        return;
    }
    // The first file name counts; after "/pt" the printer, driver and port follow it. A shell
    // that passes more gets the first file opened.
    if (m_strFileName.empty()) {
        m_strFileName = param;
        m_nShellCommand = FileOpen;
    } else if (m_printTo) {
        for (std::string* field : {&m_strPrinterName, &m_strDriverName, &m_strPortName}) {
            if (field->empty()) {
                *field = param;
                break;
            }
        }
    }
}

void CCommandLineInfo::ParseArguments(const std::vector<std::string>& arguments)
{
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const bool flag = argument.size() > 1 && (argument[0] == '/' || argument[0] == '-');
        ParseParam(flag ? argument.substr(1) : argument, flag, i + 1 == arguments.size());
    }
    // Printing needs a file; a print flag alone starts the program as usual. "/pt" without a
    // printer prints where "/p" does.
    if (m_print && !m_strFileName.empty()) {
        m_nShellCommand = m_printTo && !m_strPrinterName.empty() ? FilePrintTo : FilePrint;
    }
}

std::vector<std::string> CCommandLineInfo::SplitCommandLine(const std::string& commandLine)
{
    std::vector<std::string> arguments;
    std::string current;
    bool inArgument = false;
    bool quoted = false;
    std::size_t i = 0;
    while (i < commandLine.size()) {
        const char c = commandLine[i];
        if (c == '\\') {
            std::size_t slashes = 0;
            while (i < commandLine.size() && commandLine[i] == '\\') {
                ++slashes;
                ++i;
            }
            inArgument = true;
            if (i < commandLine.size() && commandLine[i] == '"') {
                current.append(slashes / 2, '\\');
                if (slashes % 2 == 1) {
                    current += '"';
                    ++i;
                }
            } else {
                current.append(slashes, '\\');
            }
            continue;
        }
        if (c == '"') {
            inArgument = true;
            if (quoted && i + 1 < commandLine.size() && commandLine[i + 1] == '"') {
                current += '"';  // "" inside quotes is one quote
                i += 2;
                continue;
            }
            quoted = !quoted;
            ++i;
            continue;
        }
        if ((c == ' ' || c == '\t') && !quoted) {
            if (inArgument) {
                arguments.push_back(current);
                current.clear();
                inArgument = false;
            }
            ++i;
            continue;
        }
        current += c;
        inArgument = true;
        ++i;
    }
    if (inArgument) {
        arguments.push_back(current);
    }
    return arguments;
}
