#pragma once

#include <cstdint>
#include <utility>
#include <string>
#include <vector>

class IOptionStore;

// The values the three "Download options" pages keep in the option key, each page's with its
// defaults. A page reads its values when it opens and writes them when it is left or finished;
// a value that cannot be read keeps its default.

struct SExportDataValues {
    static constexpr const char* kRecordTypes[] = {"TRADES", "MIDPOINT", "BID", "ASK"};

    std::string recordType;  // stored text; the combo box picks the item it begins
    std::uint32_t oneDay = 1;
    std::uint32_t oneMinute = 1;
    std::uint32_t fiveMinutes = 1;
    std::uint32_t oneTick = 1;
    std::uint32_t daysBack = 5;
    std::uint32_t regularHoursOnly = 0;
    std::uint32_t rangeKind = 0;

    void Load(IOptionStore& store);
    // The record type only when the combo box had a selection (`recordType` set by the caller).
    void Store(IOptionStore& store, bool storeRecordType) const;
    // The item a stored text selects: the first whose beginning it is, ignoring case; item 0
    // when there is no text or no such item.
    static int RecordTypeItem(const std::vector<std::string>& items, const std::string& stored);
};

struct SExportTextValues {
    std::string folder;  // default: the program folder
    std::uint32_t format = 0;
    std::uint32_t digits = 5;
    std::string separator = ";";

    explicit SExportTextValues(std::string programFolder) : folder(std::move(programFolder)) {}
    void Load(IOptionStore& store);
    void Store(IOptionStore& store) const;
    // A folder chosen in the folder chooser ends in a backslash.
    static std::string ChosenFolder(const std::string& chosen);
};

struct SExportDirectValues {
    std::uint32_t addSeconds = 0;
    std::int32_t seconds = 0;
    std::uint32_t convertToUtc = 0;

    void Load(IOptionStore& store);
    void Store(IOptionStore& store) const;
};

// The time-zone combo boxes of both pages: display names in the combo (which sorts them), each
// with its zone's index as item data; the key name chosen is what the option set keeps.
struct SZoneChoice {
    // The index of the zone whose key name is `wanted`; -1 when none is.
    static int Find(const std::vector<std::string>& keyNames, const std::string& wanted);
};
