#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class CLoaderLog;
class CLoaderSettings;
class CTimeZoneList;
class IExportFileSystem;
class ILoaderClock;
class SIBLoad;
class SIBRequest;
struct SIBBar;
struct TimeZoneInfo;

// Writes one finished request's bars to a new text file in the export folder, in the order's
// layout and time zone. Every line ends with CR CR LF: the files have always been read that
// way by the programs that import them.
class CTextExporter {
public:
    static constexpr const char* kLineEnd = "\r\r\n";
    static constexpr const char* kHeader = "<TICKER>,<PER>,<DTYYYYMMDD>,<TIME>,<OPEN>,<HIGH>,<LOW>,<CLOSE>,<VOL>,<OPENINT>";

    CTextExporter(const CLoaderSettings& settings, const CTimeZoneList& zones, ILoaderClock& clock,
                  IExportFileSystem& files, CLoaderLog& log);

    // True when the whole file was written; the request is then marked exported. A file that
    // cannot be created or written, or an unknown zone, marks it export-failed.
    bool ExportAscii(const SIBLoad& order, SIBRequest& request);

    // The file's full path: folder + symbol, local time and milliseconds, type, ".txt", with the
    // characters no file name may hold made blanks; another number is added when it exists.
    std::string MakeFilePath(const SIBLoad& order);

    // The system's limits on a file's name and on its whole path (MAX_PATH less the ending zero).
    static constexpr std::size_t kMaxFileName = 255;
    static constexpr std::size_t kMaxPath = 259;
    // The longest symbol name with which every file of an order of `dataTypes` can still be
    // made in the export folder; a longer one would lose the order's bars at the export.
    static std::size_t MaxSymbolLength(const CLoaderSettings& settings, std::uint32_t dataTypes);

    // A price with the order's decimals (0 to 10).
    static std::string FormatPrice(double price, unsigned decimals);

private:
    // What follows the symbol in a file's name, before ".txt".
    static std::string NameTail(const std::string& localTime, int milliseconds, std::uint32_t typeBit);
    bool WriteRows(const SIBLoad& order, SIBRequest& request, class IExportFile& file, const TimeZoneInfo& zone,
                   std::size_t& written);
    std::string MakeRow(const SIBLoad& order, const SIBBar& bar, const class COleDateTime& local) const;
    bool Fail(SIBRequest& request, const std::string& text);

    const CLoaderSettings& m_settings;
    const CTimeZoneList& m_zones;
    ILoaderClock& m_clock;
    IExportFileSystem& m_files;
    CLoaderLog& m_log;
};
