// Stand-ins for the native build, where the portable core is tested: there is no trace
// viewer, no Tracewell and no registry, and the date order is the default one.
#include "server/feed/helpers/TracePlatform.h"

#include "server/feed/helpers/LocaleDateReader.h"
#include "server/feed/helpers/ProgramPaths.h"
#include "server/feed/helpers/TraceViewerConnection.h"
#include "server/feed/helpers/TracewellLink.h"

#include <cstdlib>
#include <unistd.h>
#include <vector>

namespace {

class CNoTraceViewer : public ITraceViewerConnection {
public:
    bool IsConnected() override { return false; }
    bool Connect(const std::string&, std::uint16_t) override { return false; }
    bool Send(const std::vector<std::uint8_t>&) override { return false; }
};

class CNoTracewell : public ITracewellLink {
public:
    std::optional<std::uint32_t> FindViewer() override { return std::nullopt; }
    bool IsWindow(std::uint32_t) override { return false; }
    bool SendCopyData(std::uint32_t, const std::uint8_t*, std::size_t) override { return false; }
};

class CNoLocale : public ILocaleDateReader {
public:
    std::optional<int> ReadDateOrder() const override { return std::nullopt; }
    std::optional<std::string> ReadDateSeparator() const override { return std::nullopt; }
    std::optional<std::string> ReadShortDatePicture() const override { return std::nullopt; }
};

}  // namespace

namespace feed_platform {

std::unique_ptr<ITraceViewerConnection> CreateTraceViewerConnection()
{
    return std::make_unique<CNoTraceViewer>();
}

std::u16string AnsiToUtf16(const std::string& text)
{
    std::u16string wide;
    for (unsigned char c : text) {
        wide.push_back(static_cast<char16_t>(c));
    }
    return wide;
}

std::unique_ptr<ITracewellLink> CreateTracewellLink()
{
    return std::make_unique<CNoTracewell>();
}

std::unique_ptr<ILocaleDateReader> CreateLocaleDateReader()
{
    return std::make_unique<CNoLocale>();
}

std::optional<std::string> ReadEnvironmentVariable(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

std::optional<std::string> ReadCurrentDirectory()
{
    std::vector<char> buffer(4096);
    if (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        return std::nullopt;
    }
    return std::string(buffer.data());
}

std::optional<std::string> ReadProgramFolder()
{
    return std::nullopt;
}

std::optional<std::string> ReadInstallPathValue()
{
    return std::nullopt;
}

}  // namespace feed_platform
