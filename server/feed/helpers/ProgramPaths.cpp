#include "server/feed/helpers/ProgramPaths.h"

#include "server/feed/helpers/TracePlatform.h"

std::string ChooseStartPath(const std::optional<std::string>& variable,
                            const std::optional<std::string>& currentDirectory,
                            const std::optional<std::string>& programFolder)
{
    for (const auto* candidate : {&variable, &currentDirectory, &programFolder}) {
        if (*candidate && !(*candidate)->empty()) {
            return **candidate;
        }
    }
    return ".";
}

std::string GetStartPath()
{
    return ChooseStartPath(feed_platform::ReadEnvironmentVariable(kStartPathVariable),
                           feed_platform::ReadCurrentDirectory(), feed_platform::ReadProgramFolder());
}

std::string GetInstallPath()
{
    const std::optional<std::string> installed = feed_platform::ReadInstallPathValue();
    return installed ? *installed : GetStartPath();
}
