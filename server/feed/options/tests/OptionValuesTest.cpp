#include "server/feed/options/OptionValues.h"

#include "server/feed/options/OptionStore.h"
#include "server/feed/options/tests/OptionSamples.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace option_samples;

namespace {

// An option store in memory: each value has the kind it was stored as, and a read of another
// kind finds nothing, as the registry store does. Writes to names in `failing` fail.
class FakeOptionStore : public IOptionStore {
public:
    enum Kind { number, text, secret };
    struct Value {
        Kind kind;
        std::uint32_t number = 0;
        std::string text;
    };

    std::map<std::string, Value> values;
    std::set<std::string> failing;
    std::vector<std::pair<std::string, Kind>> writes;

    bool ReadNumber(const char* name, std::uint32_t& out) override
    {
        const Value* value = Find(name, number);
        if (value != nullptr) {
            out = value->number;
        }
        return value != nullptr;
    }
    bool ReadText(const char* name, std::string& out) override { return ReadString(name, text, out); }
    bool ReadSecret(const char* name, std::string& out) override { return ReadString(name, secret, out); }

    bool WriteDword(const char* name, std::uint32_t value) override { return Write(name, {number, value, {}}); }
    bool WriteInt(const char* name, std::int32_t value) override
    {
        return Write(name, {number, static_cast<std::uint32_t>(value), {}});
    }
    bool WriteText(const char* name, const std::string& value) override { return Write(name, {text, 0, value}); }
    bool WriteSecret(const char* name, const std::string& value) override { return Write(name, {secret, 0, value}); }

private:
    const Value* Find(const std::string& name, Kind kind) const
    {
        auto it = values.find(name);
        return it != values.end() && it->second.kind == kind ? &it->second : nullptr;
    }
    bool ReadString(const char* name, Kind kind, std::string& out) const
    {
        const Value* value = Find(name, kind);
        if (value != nullptr) {
            out = value->text;
        }
        return value != nullptr;
    }
    bool Write(const std::string& name, const Value& value)
    {
        writes.emplace_back(name, value.kind);
        if (failing.count(name) != 0) {
            return false;
        }
        values[name] = value;
        return true;
    }
};

}  // namespace

TEST(OptionValues, ConstructedValuesAreTheDefaultsButNoClientIdAndNoSocketConnection)
{
    COptionValues values;
    for (const NumberOption& option : kNumbers) {
        const std::string name = option.name;
        const std::uint32_t expected = name == "clientId" || name == "socketConnection" ? 0 : option.tableDefault;
        EXPECT_EQ(values.*option.member, expected) << name;
    }
    for (const TextOption& option : kTexts) {
        EXPECT_EQ(values.*option.member, option.tableDefault) << option.name;
    }
}

TEST(OptionValues, AnEmptyStoreGivesEveryTableDefault)
{
    FakeOptionStore store;
    COptionValues values;
    EXPECT_FALSE(values.Load(store));
    ExpectTableDefaults(values);
    EXPECT_TRUE(store.writes.empty());
}

TEST(OptionValues, ReloadingForgetsValuesThatAreNoLongerStored)
{
    FakeOptionStore store;
    COptionValues values;
    FillDistinct(values);
    ASSERT_TRUE(values.Save(store));
    ASSERT_TRUE(values.Load(store));

    store.values.clear();
    values.Load(store);
    ExpectTableDefaults(values);
}

TEST(OptionValues, StoredPortOf1950ReadsAsTheDefaultPort)
{
    const std::pair<std::uint32_t, std::uint32_t> cases[] = {{1950, 7496}, {7497, 7497}, {7496, 7496}, {0, 0}, {1951, 1951}};
    for (const auto& [stored, expected] : cases) {
        FakeOptionStore store;
        store.values["port"] = {FakeOptionStore::number, stored, {}};
        COptionValues values;
        values.Load(store);
        EXPECT_EQ(values.m_port, expected) << stored;
    }
}

TEST(OptionValues, ZivedDebugFollowsQfdDebugAndBothAreSaved)
{
    FakeOptionStore store;
    store.values["qfdDebug"] = {FakeOptionStore::number, 1, {}};
    store.values["zivedDebug"] = {FakeOptionStore::number, 0, {}};  // never read
    COptionValues values;
    EXPECT_TRUE(values.Load(store));
    EXPECT_EQ(values.m_qfdDebug, 1u);
    EXPECT_EQ(values.m_zivedDebug, 1u);

    FakeOptionStore saved;
    ASSERT_TRUE(values.Save(saved));
    EXPECT_EQ(saved.values.at("qfdDebug").number, 1u);
    EXPECT_EQ(saved.values.at("zivedDebug").number, 1u);
}

TEST(OptionValues, SaveThenLoadKeepsEveryOption)
{
    COptionValues original;
    FillDistinct(original);
    FakeOptionStore store;
    ASSERT_TRUE(original.Save(store));

    COptionValues loaded;
    EXPECT_TRUE(loaded.Load(store));
    ExpectSameOptions(loaded, original);
}

TEST(OptionValues, SaveStoresNumbersAsNumbersAndThePasswordOnlyProtected)
{
    COptionValues values;
    FillDistinct(values);
    FakeOptionStore store;
    ASSERT_TRUE(values.Save(store));

    EXPECT_EQ(store.values.size(), kNumbers.size() + kTexts.size());
    for (const NumberOption& option : kNumbers) {
        EXPECT_EQ(store.values.at(option.name).kind, FakeOptionStore::number) << option.name;
    }
    for (const auto& [name, kind] : store.writes) {
        EXPECT_EQ(kind, name == "pass" ? FakeOptionStore::secret : store.values.at(name).kind) << name;
    }
    EXPECT_EQ(store.values.at("pass").text, "p@ss w0rd");
}

TEST(OptionValues, AFailedWriteAnywhereFailsTheSaveAndTheOthersAreStillWritten)
{
    for (const char* failing : {"showBell", "host", "pass", "port", "zivedDebug"}) {
        FakeOptionStore store;
        store.failing.insert(failing);
        COptionValues values;
        EXPECT_FALSE(values.Save(store)) << failing;
        EXPECT_EQ(store.values.size(), kNumbers.size() + kTexts.size() - 1) << failing;
        EXPECT_EQ(store.values.count(failing), 0u) << failing;
    }
}

TEST(OptionValues, PasswordIsReadProtectedOrMigratedFromAnOlderPlainValue)
{
    struct Case {
        const char* what;
        std::map<std::string, FakeOptionStore::Value> stored;
        bool rewriteFails;
        std::string expected;
        bool rewritten;
    };
    const Case cases[] = {
        {"protected", {{"pass", {FakeOptionStore::secret, 0, "kept"}}}, false, "kept", false},
        {"plain", {{"pass", {FakeOptionStore::text, 0, "old"}}}, false, "old", true},
        {"plain, rewrite fails", {{"pass", {FakeOptionStore::text, 0, "old"}}}, true, "old", true},
        {"a number", {{"pass", {FakeOptionStore::number, 5, {}}}}, false, "", false},
        {"missing", {}, false, "", false},
    };
    for (const Case& c : cases) {
        FakeOptionStore store;
        store.values = c.stored;
        if (c.rewriteFails) {
            store.failing.insert("pass");
        }
        COptionValues values;
        values.Load(store);
        EXPECT_EQ(values.m_pass, c.expected) << c.what;
        const bool rewritten = !store.writes.empty();
        EXPECT_EQ(rewritten, c.rewritten) << c.what;
        if (rewritten) {
            EXPECT_EQ(store.writes.size(), 1u) << c.what;
            EXPECT_EQ(store.writes[0], std::make_pair(std::string("pass"), FakeOptionStore::secret)) << c.what;
            EXPECT_EQ(store.values.at("pass").kind, c.rewriteFails ? FakeOptionStore::text : FakeOptionStore::secret)
                << c.what;
        }
    }
}
