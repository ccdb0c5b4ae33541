#include "server/app/download/ExportOptionValues.h"

#include "server/feed/options/OptionStore.h"

#include <cctype>

namespace {

bool BeginsWithIgnoringCase(const std::string& text, const std::string& prefix)
{
    if (prefix.size() > text.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(prefix[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

void SExportDataValues::Load(IOptionStore& store)
{
    store.ReadText("exportRecordType", recordType);
    store.ReadNumber("export1day", oneDay);
    store.ReadNumber("export1min", oneMinute);
    store.ReadNumber("export5min", fiveMinutes);
    store.ReadNumber("export1tick", oneTick);
    store.ReadNumber("daysBack", daysBack);
    store.ReadNumber("rth", regularHoursOnly);
    store.ReadNumber("dbType", rangeKind);
}

void SExportDataValues::Store(IOptionStore& store, bool storeRecordType) const
{
    if (storeRecordType) {
        store.WriteText("exportRecordType", recordType);
    }
    store.WriteDword("export1day", oneDay);
    store.WriteDword("export1min", oneMinute);
    store.WriteDword("export5min", fiveMinutes);
    store.WriteDword("export1tick", oneTick);
    store.WriteDword("daysBack", daysBack);
    store.WriteDword("rth", regularHoursOnly);
    store.WriteDword("dbType", rangeKind);
}

int SExportDataValues::RecordTypeItem(const std::vector<std::string>& items, const std::string& stored)
{
    if (stored.empty()) {
        return 0;
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (BeginsWithIgnoringCase(items[i], stored)) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

void SExportTextValues::Load(IOptionStore& store)
{
    store.ReadText("exportTextPath", folder);
    store.ReadNumber("exportTextFormat", format);
    store.ReadNumber("exportTextDigits", digits);
    store.ReadText("exportTextSeparator", separator);
}

void SExportTextValues::Store(IOptionStore& store) const
{
    store.WriteText("exportTextPath", folder);
    store.WriteDword("exportTextFormat", format);
    store.WriteDword("exportTextDigits", digits);
    store.WriteText("exportTextSeparator", separator);
}

std::string SExportTextValues::ChosenFolder(const std::string& chosen)
{
    return !chosen.empty() && chosen.back() == '\\' ? chosen : chosen + '\\';
}

void SExportDirectValues::Load(IOptionStore& store)
{
    store.ReadNumber("exportDirectAdd", addSeconds);
    std::uint32_t stored = 0;
    if (store.ReadNumber("exportDirectAddSec", stored)) {
        seconds = static_cast<std::int32_t>(stored);
    }
    store.ReadNumber("exportDirectTz", convertToUtc);
}

void SExportDirectValues::Store(IOptionStore& store) const
{
    store.WriteDword("exportDirectAdd", addSeconds);
    store.WriteInt("exportDirectAddSec", seconds);
    store.WriteDword("exportDirectTz", convertToUtc);
}

int SZoneChoice::Find(const std::vector<std::string>& keyNames, const std::string& wanted)
{
    for (std::size_t i = 0; i < keyNames.size(); ++i) {
        if (keyNames[i] == wanted) {
            return static_cast<int>(i);
        }
    }
    return -1;
}
