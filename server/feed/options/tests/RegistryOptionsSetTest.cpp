#include "server/feed/options/RegistryOptionsSet.h"

#include "server/feed/options/RegistryOptionStore.h"
#include "server/feed/options/tests/IsolatedCurrentUser.h"
#include "server/feed/options/tests/OptionSamples.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace option_samples;

namespace {

const std::string kOptionsKey = std::string(kRegistryBaseKey) + kOptionsSubKey;

class RegistryOptionsSetTest : public IsolatedCurrentUserTest {
protected:
    static void StoreDword(const char* name, std::uint32_t value)
    {
        const DWORD data = value;
        WriteRaw(kOptionsKey, name, REG_DWORD, &data, sizeof data);
    }
    static void StoreString(const char* name, const std::string& text)
    {
        WriteRaw(kOptionsKey, name, REG_SZ, text.c_str(), static_cast<DWORD>(text.size() + 1));
    }
};

TEST_F(RegistryOptionsSetTest, WithoutTheKeyConstructionCreatesItAndReadsEveryDefault)
{
    ASSERT_FALSE(KeyExists(kOptionsKey));
    CRegistryOptionsSet options;
    EXPECT_TRUE(KeyExists(kOptionsKey));
    ExpectTableDefaults(options);
}

TEST_F(RegistryOptionsSetTest, AKeyThatCannotBeCreatedLeavesTheConstructedValues)
{
    IsolateLocalMachine();
    // Nothing non-volatile can be created below a volatile key.
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kProductTree, 0, nullptr, REG_OPTION_VOLATILE, KEY_WRITE, nullptr,
                              &key, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(key);

    CRegistryOptionsSet options;
    EXPECT_FALSE(KeyExists(kOptionsKey));
    COptionValues constructed;
    ExpectSameOptions(options, constructed);
    EXPECT_EQ(options.m_clientId, 0u);
    EXPECT_EQ(options.m_socketConnection, 0u);

    // Neither reads nor writes fall through to the wrapper's initial root.
    EXPECT_FALSE(options.LoadOptions());
    EXPECT_EQ(options.m_clientId, 0u);
    EXPECT_FALSE(options.SaveOptions());
    EXPECT_EQ(LocalMachineValueCount(), 0u);
}

TEST_F(RegistryOptionsSetTest, StoredPort1950ReadsAs7496AndOtherPortsStay)
{
    for (const auto& [stored, expected] : {std::pair<std::uint32_t, std::uint32_t>{1950, 7496}, {7497, 7497}}) {
        StoreDword("port", stored);
        CRegistryOptionsSet options;
        EXPECT_EQ(options.m_port, expected) << stored;
    }
}

TEST_F(RegistryOptionsSetTest, StringsMustFitTheTwoHundredByteBuffer)
{
    struct Case {
        const char* name;
        std::string stored;
        std::string expected;
    };
    const Case cases[] = {
        {"defaultCfg", std::string(199, 'c'), std::string(199, 'c')},
        {"defaultCfg", std::string(200, 'c'), ""},
        {"defaultCfg", std::string(250, 'c'), ""},
        {"lastSymbol", std::string(250, 's'), "MSFT"},
    };
    for (const Case& c : cases) {
        StoreString(c.name, c.stored);
        CRegistryOptionsSet options;
        const std::string& read = c.name == std::string("defaultCfg") ? options.m_defaultCfg : options.m_lastSymbol;
        EXPECT_EQ(read, c.expected) << c.name << " of " << c.stored.size();
    }
}

TEST_F(RegistryOptionsSetTest, AStringStoredWithoutTerminatorReadsAsItsBytesOnly)
{
    const std::string bytes(220, 'u');  // the bytes after the stored 200 are not zero
    WriteRaw(kOptionsKey, "user", REG_SZ, bytes.data(), 200);
    CRegistryOptionsSet options;
    EXPECT_EQ(options.m_user, std::string(200, 'u'));
}

TEST_F(RegistryOptionsSetTest, AValueOfAnotherTypeCountsAsMissing)
{
    const std::uint8_t fourBytes[4] = {0x11, 0x22, 0x33, 0x44};
    const std::uint64_t zero64 = 0;
    WriteRaw(kOptionsKey, "fnkDayFrame", REG_SZ, "12", 3);  // three bytes would fit a number
    WriteRaw(kOptionsKey, "port", REG_SZ, "7497", 5);
    WriteRaw(kOptionsKey, "clientId", REG_BINARY, fourBytes, sizeof fourBytes);
    WriteRaw(kOptionsKey, "showBell", REG_QWORD, &zero64, sizeof zero64);
    StoreDword("host", 0x41414141);
    WriteRaw(kOptionsKey, "user", REG_BINARY, "abc", 4);

    CRegistryOptionsSet options;
    EXPECT_EQ(options.m_fnkDayFrame, 30u);
    EXPECT_EQ(options.m_port, 7496u);
    EXPECT_EQ(options.m_clientId, 10u);
    EXPECT_EQ(options.m_showBell, 1u);
    EXPECT_EQ(options.m_host, "127.0.0.1");
    EXPECT_EQ(options.m_user, "User");
}

TEST_F(RegistryOptionsSetTest, QfdDebugAloneSetsBothSlotsAndASaveWritesBothNames)
{
    StoreDword("qfdDebug", 1);
    CRegistryOptionsSet options;
    EXPECT_EQ(options.m_qfdDebug, 1u);
    EXPECT_EQ(options.m_zivedDebug, 1u);
    EXPECT_TRUE(options.LoadOptions());

    ASSERT_TRUE(options.SaveOptions());
    for (const char* name : {"qfdDebug", "zivedDebug"}) {
        const RawValue raw = ReadRaw(kOptionsKey, name);
        ASSERT_EQ(raw.result, ERROR_SUCCESS) << name;
        EXPECT_EQ(raw.type, static_cast<DWORD>(REG_DWORD)) << name;
        EXPECT_EQ(raw.bytes, (std::vector<std::uint8_t>{1, 0, 0, 0})) << name;
    }
}

TEST_F(RegistryOptionsSetTest, SaveThenLoadKeepsEveryOptionInItsStoredType)
{
    CRegistryOptionsSet saved;
    FillDistinct(saved);
    ASSERT_TRUE(saved.SaveOptions());

    CRegistryOptionsSet loaded;
    ExpectSameOptions(loaded, saved);
    for (const NumberOption& option : kNumbers) {
        EXPECT_EQ(ReadRaw(kOptionsKey, option.name).type, static_cast<DWORD>(REG_DWORD)) << option.name;
    }
    for (const TextOption& option : kTexts) {
        const DWORD expected = option.name == std::string("pass") ? REG_BINARY : REG_SZ;
        EXPECT_EQ(ReadRaw(kOptionsKey, option.name).type, expected) << option.name;
    }
}

TEST_F(RegistryOptionsSetTest, SaveReportsAFailedWrite)
{
    CRegistryOptionsSet options;
    options.m_port = 7497;
    ASSERT_TRUE(options.GetRegistry().OpenKeyReadOnly(HKEY_CURRENT_USER, kOptionsKey.c_str()));
    EXPECT_FALSE(options.SaveOptions());
    EXPECT_EQ(options.GetRegistry().GetLastErrorCode(), ERROR_ACCESS_DENIED);

    CRegistryOptionsSet reread;
    EXPECT_EQ(reread.m_port, 7496u);
}

TEST_F(RegistryOptionsSetTest, ThePasswordIsNeverStoredInTheClear)
{
    for (const std::string& password : {std::string("Secret-Pw 1"), std::string(), std::string(199, 'p')}) {
        CRegistryOptionsSet options;
        options.m_pass = password;
        ASSERT_TRUE(options.SaveOptions());

        const RawValue raw = ReadRaw(kOptionsKey, "pass");
        EXPECT_EQ(raw.type, static_cast<DWORD>(REG_BINARY));
        EXPECT_FALSE(raw.Contains(password));
        CRegistryOptionsSet reread;
        EXPECT_EQ(reread.m_pass, password);
    }
}

TEST_F(RegistryOptionsSetTest, APlainPasswordOfAnOlderVersionIsReadOnceAndStoredProtected)
{
    StoreString("pass", "legacy-pw");
    CRegistryOptionsSet options;
    EXPECT_EQ(options.m_pass, "legacy-pw");

    const RawValue raw = ReadRaw(kOptionsKey, "pass");
    EXPECT_EQ(raw.type, static_cast<DWORD>(REG_BINARY));
    EXPECT_FALSE(raw.Contains("legacy-pw"));
    CRegistryOptionsSet reread;
    EXPECT_EQ(reread.m_pass, "legacy-pw");
}

TEST_F(RegistryOptionsSetTest, AProtectedPasswordThatCannotBeReadIsEmptyAndLeftAlone)
{
    const std::vector<std::uint8_t> garbage(100, 0xAB);
    const std::vector<std::uint8_t> huge(CRegistryOptionStore::kMaxProtectedSize + 1, 0xCD);
    for (const std::vector<std::uint8_t>* stored : {&garbage, &huge}) {
        WriteRaw(kOptionsKey, "pass", REG_BINARY, stored->data(), static_cast<DWORD>(stored->size()));
        CRegistryOptionsSet options;
        EXPECT_EQ(options.m_pass, "");
        EXPECT_EQ(ReadRaw(kOptionsKey, "pass").bytes, *stored);
    }
}

}  // namespace
