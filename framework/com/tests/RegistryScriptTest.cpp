#include "framework/com/RegistryScript.h"

#include <gtest/gtest.h>

namespace {

using RegistryScript::Action;

TEST(RegistryScriptTest, LinesBecomeEntriesWithTheirReplacements)
{
    const std::string text =
        "# comment\r\n"
        "replace\tCLSID\\{1}\t@\tThe Class\r\n"
        "\n"
        "set\tCLSID\\{1}\\LocalServer32\t@\t\"%PATH%\"\n"
        "set\tCLSID\\{1}\\LocalServer32\tThreadingModel\tApartment\n"
        "set\tCLSID\\{1}\\Programmable\t@\n"
        "keep\tAppID\\{1}\tRunAs\t50%%\n";
    std::vector<RegistryScript::Entry> entries;
    std::string error;
    ASSERT_TRUE(RegistryScript::Parse(text, {{"PATH", "C:\\P\\server.exe"}, {"", "%"}}, entries, error)) << error;
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[0].action, Action::Replace);
    EXPECT_EQ(entries[0].key, "CLSID\\{1}");
    EXPECT_EQ(entries[0].valueName, "");
    EXPECT_EQ(entries[0].data, "The Class");
    EXPECT_EQ(entries[1].data, "\"C:\\P\\server.exe\"");
    EXPECT_EQ(entries[2].valueName, "ThreadingModel");
    EXPECT_FALSE(entries[3].hasValue);
    EXPECT_EQ(entries[4].action, Action::Keep);
    EXPECT_EQ(entries[4].data, "50%");
}

TEST(RegistryScriptTest, MalformedScriptsAreRefusedWhole)
{
    const char* scripts[] = {
        "write\tKEY\t@\tx\n",           // unknown action
        "set\tKEY\n",                   // no value name
        "set\t\t@\tx\n",                // no key
        "set\t\\KEY\t@\tx\n",           // rooted key
        "set\tKEY\\\t@\tx\n",           // trailing backslash
        "set\tKEY\t@\t%UNKNOWN%\n",     // unknown replacement
        "set\tKEY\t@\t%OPEN\n",         // unclosed replacement
        "set\tKEY\t@\tx\ty\n",          // too many fields
    };
    for (const char* script : scripts) {
        std::vector<RegistryScript::Entry> entries{RegistryScript::Entry{}};
        std::string error;
        EXPECT_FALSE(RegistryScript::Parse(std::string("set\tOK\t@\t1\n") + script, {}, entries, error)) << script;
        EXPECT_EQ(error.rfind("line 2", 0), 0u) << error;
        EXPECT_EQ(entries.size(), 1u) << "nothing half-parsed comes back";
    }
}

}  // namespace
