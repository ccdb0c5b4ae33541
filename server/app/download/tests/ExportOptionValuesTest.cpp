// The option pages' stored values: defaults, what is read back, and what is written.
#include "server/app/download/ExportOptionValues.h"
#include "server/feed/options/OptionStore.h"

#include <gtest/gtest.h>

#include <map>

namespace {

class CMemoryStore : public IOptionStore {
public:
    std::map<std::string, std::uint32_t> numbers;
    std::map<std::string, std::string> texts;

    bool ReadNumber(const char* name, std::uint32_t& value) override { return Find(numbers, name, value); }
    bool ReadText(const char* name, std::string& text) override { return Find(texts, name, text); }
    bool ReadSecret(const char*, std::string&) override { return false; }
    bool WriteDword(const char* name, std::uint32_t value) override { return numbers[name] = value, true; }
    bool WriteInt(const char* name, std::int32_t value) override
    {
        return numbers[name] = static_cast<std::uint32_t>(value), true;
    }
    bool WriteText(const char* name, const std::string& text) override { return texts[name] = text, true; }
    bool WriteSecret(const char*, const std::string&) override { return false; }

private:
    template <class M, class V>
    static bool Find(const M& map, const char* name, V& value)
    {
        const auto found = map.find(name);
        if (found == map.end()) return false;
        value = found->second;
        return true;
    }
};

TEST(ExportOptionValues, DefaultsWhenNothingIsStored)
{
    CMemoryStore store;
    SExportDataValues data;
    data.Load(store);
    EXPECT_EQ(data.oneDay + data.oneMinute + data.fiveMinutes + data.oneTick, 4u);
    EXPECT_EQ(data.daysBack, 5u);
    EXPECT_EQ(data.regularHoursOnly, 0u);
    EXPECT_EQ(data.rangeKind, 0u);
    SExportTextValues text("C:\\Zorv\\");
    text.Load(store);
    EXPECT_EQ(text.folder, "C:\\Zorv\\");
    EXPECT_EQ(text.digits, 5u);
    EXPECT_EQ(text.separator, ";");
    EXPECT_EQ(text.format, 0u);
    SExportDirectValues direct;
    direct.Load(store);
    EXPECT_EQ(direct.addSeconds + direct.convertToUtc, 0u);
    EXPECT_EQ(direct.seconds, 0);
}

TEST(ExportOptionValues, StoredValuesRoundTripUnderTheirNames)
{
    CMemoryStore store;
    SExportDataValues data;
    data.recordType = "BID";
    data.oneMinute = 0;
    data.daysBack = 30;
    data.Store(store, true);
    SExportDirectValues direct;
    direct.seconds = -90;
    direct.addSeconds = 1;
    direct.Store(store);
    SExportTextValues text("C:\\");
    text.separator = "|";
    text.folder = "D:\\out";
    text.Store(store);

    EXPECT_EQ(store.texts["exportRecordType"], "BID");
    EXPECT_EQ(store.numbers["export1min"], 0u);
    EXPECT_EQ(store.numbers["daysBack"], 30u);
    EXPECT_EQ(store.numbers["exportDirectAdd"], 1u);
    EXPECT_EQ(store.texts["exportTextPath"], "D:\\out");  // typed folders are kept as typed
    SExportDataValues dataBack;
    dataBack.Load(store);
    EXPECT_EQ(dataBack.recordType, "BID");
    EXPECT_EQ(dataBack.oneMinute, 0u);
    SExportDirectValues directBack;
    directBack.Load(store);
    EXPECT_EQ(directBack.seconds, -90);
    SExportTextValues textBack("C:\\");
    textBack.Load(store);
    EXPECT_EQ(textBack.separator, "|");

    CMemoryStore noType;
    data.Store(noType, false);
    EXPECT_EQ(noType.texts.count("exportRecordType"), 0u);
}

TEST(ExportOptionValues, RecordTypeSelectsTheItemItBegins)
{
    const std::vector<std::string> items = {"TRADES", "MIDPOINT", "BID", "ASK"};
    struct Case {
        const char* stored;
        int item;
    } const cases[] = {{"", 0}, {"MID", 1}, {"mid", 1}, {"ASK", 3}, {"bid", 2}, {"NONE", 0}, {"ASKS", 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(SExportDataValues::RecordTypeItem(items, c.stored), c.item) << c.stored;
    }
}

TEST(ExportOptionValues, ChosenFolderEndsInABackslashAndZonesAreFoundByKeyName)
{
    EXPECT_EQ(SExportTextValues::ChosenFolder("C:\\Data"), "C:\\Data\\");
    EXPECT_EQ(SExportTextValues::ChosenFolder("C:\\Data\\"), "C:\\Data\\");
    const std::vector<std::string> keys = {"Eastern Standard Time", "Tokyo Standard Time"};
    EXPECT_EQ(SZoneChoice::Find(keys, "Tokyo Standard Time"), 1);
    EXPECT_EQ(SZoneChoice::Find(keys, "Mars Standard Time"), -1);
}

}  // namespace
