#include "lookup/socket/TIbSymbolCache.h"

#include "framework/vcl/Exception.h"
#include "framework/vcl/TMemoryStream.h"

#include <cctype>

namespace {

// Names Windows opens as devices whatever extension follows them.
bool IsDeviceName(std::string base)
{
    for (char& c : base) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    static const char* const devices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$", "CLOCK$"};
    for (const char* device : devices) {
        if (base == device) {
            return true;
        }
    }
    return base.size() == 4 && (base.rfind("COM", 0) == 0 || base.rfind("LPT", 0) == 0) && base[3] >= '0' &&
           base[3] <= '9';
}

}  // namespace

TIbSymbolCache::TIbSymbolCache(std::filesystem::path folder) : FFolder(std::move(folder)) {}

void TIbSymbolCache::CreateFolder() const
{
    std::error_code ignored;
    std::filesystem::create_directories(FFolder, ignored);
}

bool TIbSymbolCache::ValidNamePart(const std::string& part)
{
    if (part.empty() || part.size() > kMaxNameLength || part.find("..") != std::string::npos) {
        return false;
    }
    for (unsigned char c : part) {
        if (c < 32 || c == 127 || std::string("\\/:*?\"<>|").find(static_cast<char>(c)) != std::string::npos) {
            return false;
        }
    }
    // Windows drops trailing dots and blanks, which would make two pairs share one file.
    const char last = part.back();
    return last != '.' && last != ' ' && part.front() != ' ';
}

std::optional<std::filesystem::path> TIbSymbolCache::FileName(const std::string& symbol,
                                                               const std::string& secType) const
{
    if (!ValidNamePart(symbol) || !ValidNamePart(secType)) {
        return std::nullopt;
    }
    const std::string name = symbol + "." + secType;
    if (IsDeviceName(name.substr(0, name.find('.')))) {
        return std::nullopt;
    }
    return FFolder / name;
}

std::optional<std::vector<TIbContract>> TIbSymbolCache::ReadFresh(const std::string& symbol,
                                                                 const std::string& secType,
                                                                 Clock::time_point now) const
{
    const auto path = FileName(symbol, secType);
    std::error_code error;
    if (!path || !std::filesystem::is_regular_file(*path, error)) {
        return std::nullopt;
    }
    const auto stamp = std::filesystem::last_write_time(*path, error);
    // A file dated after now says nothing of its age (a clock set back, a copied file): stale.
    if (error || stamp > now || now - stamp >= std::chrono::hours(24)) {
        return std::nullopt;
    }
    TMemoryStream stream;
    std::vector<TIbContract> contracts;
    bool damaged = !stream.LoadFromFile(path->string(), kMaxFileBytes);
    // Records end 2 bytes after their last field; fewer than 10 bytes left is no record.
    while (!damaged && stream.Position() < stream.Size() - 10) {
        try {
            contracts.push_back(TIbContract::Create(stream));
        } catch (const Exception&) {
            damaged = true;
        }
    }
    if (damaged) {
        // What was read before the damage is dropped too: TWS answers for the whole pair.
        std::filesystem::remove(*path, error);
        return std::nullopt;
    }
    return contracts;
}

bool TIbSymbolCache::Write(const std::string& symbol, const std::string& secType, const std::string& bytes) const
{
    const auto path = FileName(symbol, secType);
    return path && TMemoryStream(bytes).SaveToFile(path->string());
}
