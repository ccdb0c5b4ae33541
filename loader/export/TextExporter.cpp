#include "loader/export/TextExporter.h"

#include "loader/export/ExportFileSystem.h"
#include "loader/records/LoadDataType.h"
#include "loader/records/LoaderClock.h"
#include "loader/records/LoaderLog.h"
#include "loader/records/LoaderSettings.h"
#include "loader/records/LoaderStatusSink.h"
#include "loader/records/LoaderTime.h"
#include "loader/records/SIBLoad.h"
#include "loader/records/SIBRequest.h"
#include "server/feed/helpers/FileNames.h"
#include "server/feed/timezones/TimeZoneList.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr const char* kFunction = "ExportAscii";
constexpr std::size_t kPumpEvery = 100;
// Two exports of one symbol and type within the same millisecond would share a name.
constexpr int kMaxNameTries = 100;

}  // namespace

CTextExporter::CTextExporter(const CLoaderSettings& settings, const CTimeZoneList& zones, ILoaderClock& clock,
                             IExportFileSystem& files, CLoaderLog& log)
    : m_settings(settings), m_zones(zones), m_clock(clock), m_files(files), m_log(log)
{
}

std::string CTextExporter::FormatPrice(double price, unsigned decimals)
{
    char text[512];
    const int digits = static_cast<int>(std::min<unsigned>(decimals, SIBLoad::kMaxDecimals));
    const int length = std::snprintf(text, sizeof text, "%.*f", digits, price);
    return length < 0 ? std::string() : std::string(text);
}

std::string CTextExporter::NameTail(const std::string& localTime, int milliseconds, std::uint32_t typeBit)
{
    return " " + localTime + " " + std::to_string(milliseconds) + CLoadDataType::FileSuffix(typeBit);
}

std::size_t CTextExporter::MaxSymbolLength(const CLoaderSettings& settings, std::uint32_t dataTypes)
{
    // The longest the rest of the name grows: two-digit fields, the longest month and day names,
    // three-digit milliseconds, the longest type and the last number tried against a clash.
    const std::string time = COleDateTime(2020, 9, 30, 23, 59, 59).Format(settings.m_dateTimeFormat.c_str());
    std::size_t tail = 0;
    for (std::uint32_t bit : {SIBLoad::kTicks, SIBLoad::kOneMinute, SIBLoad::kFiveMinutes, SIBLoad::kDaily}) {
        if ((dataTypes & bit) != 0) {
            tail = std::max(tail, NameTail(time, 999, bit).size());
        }
    }
    tail += (" (" + std::to_string(kMaxNameTries) + ").txt").size();
    const std::size_t folder = settings.m_exportTextPath.size();
    const std::size_t name = kMaxFileName > tail ? kMaxFileName - tail : 0;
    const std::size_t path = kMaxPath > tail + folder ? kMaxPath - tail - folder : 0;
    return std::min(name, path);
}

std::string CTextExporter::MakeFilePath(const SIBLoad& order)
{
    std::string stem = order.m_symbolName + NameTail(m_clock.LocalNow().Format(m_settings.m_dateTimeFormat.c_str()),
                                                     m_clock.Milliseconds(), order.m_dataTypes);
    MakeValidFileName(stem);
    std::string path = m_settings.m_exportTextPath + stem + ".txt";
    for (int n = 2; n <= kMaxNameTries && m_files.Exists(path); ++n) {
        path = m_settings.m_exportTextPath + stem + " (" + std::to_string(n) + ").txt";
    }
    return path;
}

bool CTextExporter::Fail(SIBRequest& request, const std::string& text)
{
    m_log.TimedStatusAndTrace(kFunction, text);
    request.m_exported = false;
    request.m_exportFailed = true;
    return false;
}

bool CTextExporter::ExportAscii(const SIBLoad& order, SIBRequest& request)
{
    const std::string path = MakeFilePath(order);
    std::unique_ptr<IExportFile> file = m_files.Create(path);
    if (!file) {
        return Fail(request, "Unable to open file " + path);
    }
    TimeZoneInfo zone;
    TimeZoneInfo gmt;
    if (!m_zones.GetTimeZone(order.m_timeZone, zone) || !m_zones.GetTimeZone("GMT Standard Time", gmt)) {
        file->Close();
        return Fail(request, "Unable to locate time zone " + order.m_timeZone);
    }
    m_log.TimedStatusAndTrace(kFunction, "Exporting data. Please wait...");

    std::size_t written = 0;
    const bool wrote = WriteRows(order, request, *file, zone, written);
    if (!file->Close() || !wrote) {
        return Fail(request, "Unable to write file " + path);
    }
    request.m_exported = true;
    request.m_exportFailed = false;
    m_log.TimedStatusAndTrace(kFunction, "Exported " + order.m_symbolName + " " + std::to_string(written) + " " +
                                             CLoadDataType::ExportNoun(order.m_dataTypes) + " to ASCII file");
    return true;
}

bool CTextExporter::WriteRows(const SIBLoad& order, SIBRequest& request, IExportFile& file, const TimeZoneInfo& zone,
                              std::size_t& written)
{
    auto writeLine = [&file](const std::string& line) {
        const std::string withEnd = line + kLineEnd;
        return file.Write(withEnd.data(), withEnd.size());
    };
    if (order.m_textLayout == SIBLoad::kHeaderLayout && !writeLine(kHeader)) {
        return false;
    }
    if (order.m_textLayout != SIBLoad::kHeaderLayout && order.m_textLayout != SIBLoad::kSeparatorLayout) {
        return true;
    }
    // Compared in whole seconds: the order's dates are doubles and would make a bar on the range's
    // edge fall either way.
    const std::int64_t first = CLoaderTime::ToBarTime(order.m_firstDate);
    const std::int64_t last = CLoaderTime::ToBarTime(order.m_lastDate);
    for (std::size_t i = 0; i < request.m_bars.size(); ++i) {
        if (i != 0 && i % kPumpEvery == 0) {
            m_log.Sink().PumpMessages();
        }
        const SIBBar bar = request.m_bars[i];
        const COleDateTime utc = CLoaderTime::FromBarTime(bar.time);
        if (!utc.IsValid() || (order.m_rangeType == 1 && (bar.time < first || bar.time > last))) {
            continue;
        }
        if (!writeLine(MakeRow(order, bar, CLoaderTime::UtcToZone(utc, zone)))) {
            return false;
        }
        ++written;
    }
    return true;
}

std::string CTextExporter::MakeRow(const SIBLoad& order, const SIBBar& bar, const COleDateTime& local) const
{
    const bool ticks = order.m_dataTypes == SIBLoad::kTicks;
    const std::string open = FormatPrice(bar.open, order.m_decimals);
    const std::string volume = std::to_string(bar.volume);
    if (order.m_textLayout == SIBLoad::kHeaderLayout) {
        const std::string high = ticks ? open : FormatPrice(bar.high, order.m_decimals);
        const std::string low = ticks ? open : FormatPrice(bar.low, order.m_decimals);
        const std::string close = ticks ? open : FormatPrice(bar.close, order.m_decimals);
        return order.m_symbolName + "," + CLoadDataType::Period(order.m_dataTypes) + "," + local.Format("%Y%m%d") +
               "," + local.Format("%H%M%S") + "," + open + "," + high + "," + low + "," + close + "," + volume + ",0";
    }
    const std::string& sep = order.m_separator;
    std::string row = local.Format(m_settings.m_dateOnlyFormat.c_str()) + sep +
                      local.Format(m_settings.m_timeOnlyFormat.c_str()) + sep + open + sep;
    if (!ticks) {
        row += FormatPrice(bar.high, order.m_decimals) + sep + FormatPrice(bar.low, order.m_decimals) + sep +
               FormatPrice(bar.close, order.m_decimals) + sep;
    }
    return row + volume;
}
