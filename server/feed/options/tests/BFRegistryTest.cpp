#include "server/feed/options/BFRegistry.h"

#include "server/feed/options/tests/IsolatedCurrentUser.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

const char kKey[] = "Software\\Kestrane Software\\RegistryTest";

class BFRegistryTest : public IsolatedCurrentUserTest {};

TEST_F(BFRegistryTest, KeysAreCreatedVerifiedOpenedAndDeleted)
{
    CBFRegistry registry(HKEY_LOCAL_MACHINE);
    EXPECT_EQ(registry.GetCurrentKey(), HKEY_LOCAL_MACHINE);

    EXPECT_FALSE(registry.VerifyKey(HKEY_CURRENT_USER, kKey));
    EXPECT_EQ(registry.GetLastErrorCode(), ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(registry.OpenKeyReadOnly(HKEY_CURRENT_USER, kKey));
    EXPECT_EQ(registry.GetCurrentKey(), nullptr);

    ASSERT_TRUE(registry.CreateKey(HKEY_CURRENT_USER, kKey));
    EXPECT_NE(registry.GetCurrentKey(), nullptr);
    EXPECT_EQ(registry.GetCurrentKeyName(), kKey);
    EXPECT_TRUE(registry.CreateKey(HKEY_CURRENT_USER, kKey));  // it exists: still TRUE
    EXPECT_TRUE(registry.VerifyKey(HKEY_CURRENT_USER, kKey));
    EXPECT_TRUE(registry.VerifyKeyReadOnly(HKEY_CURRENT_USER, kKey));

    registry.CloseKey();
    EXPECT_EQ(registry.GetCurrentKey(), nullptr);
    EXPECT_TRUE(registry.DeleteKey(HKEY_CURRENT_USER, kKey));
    EXPECT_FALSE(registry.VerifyKey(HKEY_CURRENT_USER, kKey));
}

TEST_F(BFRegistryTest, ValuesKeepTheirTypeAndTheWrapperRecordsTypeAndSize)
{
    CBFRegistry registry(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(registry.CreateKey(HKEY_CURRENT_USER, kKey));

    ASSERT_TRUE(registry.SetDwordValue("number", 0x12345678));
    EXPECT_EQ(registry.GetLastType(), static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(registry.GetLastSize(), 4u);
    ASSERT_EQ(registry.SetIntValue("negative", -2), ERROR_SUCCESS);
    ASSERT_TRUE(registry.SetStringValue("text", "abc"));
    EXPECT_EQ(registry.GetLastType(), static_cast<DWORD>(REG_SZ));
    ASSERT_TRUE(registry.SetExpandStringValue("path", "%TEMP%\\x"));
    EXPECT_EQ(registry.GetLastType(), static_cast<DWORD>(REG_EXPAND_SZ));
    const std::uint8_t bytes[3] = {1, 2, 3};
    ASSERT_TRUE(registry.SetBinaryValue("bytes", bytes, sizeof bytes));
    EXPECT_EQ(registry.GetLastType(), static_cast<DWORD>(REG_BINARY));

    std::uint32_t number = 0;
    ASSERT_TRUE(registry.GetDwordValue("number", number));
    EXPECT_EQ(number, 0x12345678u);
    ASSERT_TRUE(registry.GetDwordValue("negative", number));
    EXPECT_EQ(number, 0xFFFFFFFEu);

    std::string text;
    ASSERT_TRUE(registry.GetStringValue("text", text));
    EXPECT_EQ(text, "abc");
    EXPECT_EQ(registry.GetLastType(), static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(registry.GetLastSize(), 4u);
    ASSERT_TRUE(registry.GetStringValue("path", text));
    EXPECT_EQ(text, "%TEMP%\\x");  // not expanded

    std::uint8_t read[8] = {};
    DWORD size = sizeof read;
    ASSERT_TRUE(registry.GetBinaryValue("bytes", read, size));
    EXPECT_EQ(size, 3u);
    EXPECT_EQ(std::vector<std::uint8_t>(read, read + size), std::vector<std::uint8_t>(bytes, bytes + 3));
    size = 0;
    ASSERT_TRUE(registry.GetBinaryValue("bytes", nullptr, size));
    EXPECT_EQ(size, 3u);
}

TEST_F(BFRegistryTest, AReadOfAnotherTypeOrSizeFailsAndLeavesTheOutputAlone)
{
    CBFRegistry registry(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(registry.CreateKey(HKEY_CURRENT_USER, kKey));
    ASSERT_TRUE(registry.SetStringValue("short", "12"));
    ASSERT_TRUE(registry.SetDwordValue("number", 7));
    const std::uint8_t eight[8] = {};
    ASSERT_TRUE(registry.SetBinaryValue("eight", eight, sizeof eight));

    std::uint32_t number = 99;
    EXPECT_FALSE(registry.GetDwordValue("short", number));
    EXPECT_EQ(registry.GetLastErrorCode(), ERROR_DATATYPE_MISMATCH);
    EXPECT_FALSE(registry.GetDwordValue("eight", number));
    EXPECT_FALSE(registry.GetDwordValue("missing", number));
    EXPECT_EQ(registry.GetLastErrorCode(), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(registry.GetLastType(), static_cast<DWORD>(REG_NONE));
    EXPECT_EQ(number, 99u);

    std::string text = "kept";
    EXPECT_FALSE(registry.GetStringValue("number", text));
    EXPECT_FALSE(registry.GetStringValue("eight", text));
    EXPECT_EQ(text, "kept");

    std::uint8_t small[4];
    DWORD size = sizeof small;
    EXPECT_FALSE(registry.GetBinaryValue("short", small, size));
    size = sizeof small;
    EXPECT_FALSE(registry.GetBinaryValue("eight", small, size));
    EXPECT_EQ(registry.GetLastErrorCode(), ERROR_MORE_DATA);
    EXPECT_EQ(size, 8u);
}

TEST_F(BFRegistryTest, AStringMustFitTheBufferWithItsTerminator)
{
    CBFRegistry registry(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(registry.CreateKey(HKEY_CURRENT_USER, kKey));
    std::string text;
    ASSERT_TRUE(registry.SetStringValue("fits", std::string(199, 'a')));
    EXPECT_TRUE(registry.GetStringValue("fits", text));
    EXPECT_EQ(text, std::string(199, 'a'));
    ASSERT_TRUE(registry.SetStringValue("long", std::string(200, 'b')));
    EXPECT_FALSE(registry.GetStringValue("long", text));
    EXPECT_EQ(registry.GetLastErrorCode(), ERROR_MORE_DATA);
    EXPECT_EQ(text, std::string(199, 'a'));
}

TEST_F(BFRegistryTest, WritesFailWithoutAWritableKey)
{
    CBFRegistry registry(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(registry.CreateKey(HKEY_CURRENT_USER, kKey));
    ASSERT_TRUE(registry.OpenKeyReadOnly(HKEY_CURRENT_USER, kKey));
    EXPECT_FALSE(registry.SetDwordValue("number", 1));
    EXPECT_EQ(registry.GetLastErrorCode(), ERROR_ACCESS_DENIED);
    EXPECT_EQ(registry.SetIntValue("number", 1), ERROR_ACCESS_DENIED);

    registry.CloseKey();
    EXPECT_FALSE(registry.SetStringValue("text", "x"));
    EXPECT_EQ(registry.GetLastErrorCode(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(registry.SetIntValue("number", 1), ERROR_INVALID_HANDLE);
    std::uint32_t number = 0;
    EXPECT_FALSE(registry.GetDwordValue("number", number));
}

}  // namespace
