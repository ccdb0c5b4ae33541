#include "server/app/tests/e2e/LoggedProcess.h"

#include "framework/testing/FileText.h"

namespace zorv_e2e {

bool CLoggedProcess::Start(const std::string& commandLine, const std::string& logPath, const std::string& folder)
{
    m_logPath = logPath;
    return CTestProcess::Start(commandLine, folder, logPath);
}

std::string CLoggedProcess::Text() const
{
    return gui_driver::ReadFileText(m_logPath).value_or(std::string());
}

std::vector<std::string> CLoggedProcess::Lines() const
{
    std::vector<std::string> lines;
    const std::string text = Text();
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

}  // namespace zorv_e2e
