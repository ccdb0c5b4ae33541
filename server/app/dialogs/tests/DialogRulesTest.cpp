// Validation of the small dialogs and the splash window's message rule.
#include "server/app/dialogs/AppDlgRules.h"
#include "server/app/dialogs/DllDlgRules.h"
#include "server/app/dialogs/FindReplaceSymbolRules.h"
#include "server/app/dialogs/SplashRules.h"
#include "server/app/dialogs/tests/MessageBoxRecorder.h"

#include <gtest/gtest.h>

namespace {

using Texts = std::vector<std::string>;

TEST(AppDlgRules, OkRefusesEachMissingValueWithItsMessage)
{
    struct Case {
        const char* name;
        const char* path;
        bool wait;
        std::uint32_t pause;
        bool closes;
        Texts boxes;
    };
    const Case cases[] = {
        {"", "C:\\a.exe", false, 0, false, {"Please type name of appliction!"}},
        {"App", "", false, 0, false, {"Please select application to strt!"}},
        {"", "", true, 0, false, {"Please type name of appliction!"}},
        {"App", "C:\\a.exe", false, 0, true, {}},
        {"App", "C:\\a.exe", true, 1, true, {}},
        // A refused pause says why instead of leaving the dialog open in silence.
        {"App", "C:\\a.exe", true, 0, false, {"Please type pause above 0 milliseconds!"}},
    };
    for (const Case& c : cases) {
        CMessageBoxRecorder recorder;
        EXPECT_EQ(CAppDlgRules::CheckOk(c.name, c.path, c.wait, c.pause), c.closes) << c.name << "|" << c.path;
        EXPECT_EQ(recorder.Texts(), c.boxes) << c.name << "|" << c.path;
    }
}

TEST(AppDlgRules, BrowseKeepsOnlyAnExistingFileAndEnablingFollowsTheChecks)
{
    CMessageBoxRecorder recorder;
    std::string path = "C:\\old.exe";
    EXPECT_FALSE(CAppDlgRules::TakeBrowsedFile("C:\\gone.exe", false, path));
    EXPECT_EQ(path, "C:\\old.exe");
    EXPECT_TRUE(CAppDlgRules::TakeBrowsedFile("C:\\new.exe", true, path));
    EXPECT_EQ(path, "C:\\new.exe");
    EXPECT_EQ(recorder.Texts(), Texts{"Application doesn't exist!"});
    EXPECT_FALSE(CAppDlgRules::IsNameEnabled(true));
    EXPECT_TRUE(CAppDlgRules::IsNameEnabled(false));
    EXPECT_TRUE(CAppDlgRules::IsPauseEnabled(true));
    EXPECT_FALSE(CAppDlgRules::IsPauseEnabled(false));
}

TEST(DllDlgRules, BrowseNamesTheLibraryOnlyWhenTheNameIsEmpty)
{
    struct Case {
        const char* typedName;
        const char* chosen;
        const char* name;
    };
    const Case cases[] = {
        {"", "C:\\filters\\Smooth.dll", "Smooth.dll"},
        {"Mine", "C:\\filters\\Smooth.dll", "Mine"},
        {"", "Smooth.dll", "Smooth.dll"},
        {"", "C:\\filters\\", ""},
    };
    for (const Case& c : cases) {
        CMessageBoxRecorder recorder;
        std::string name = c.typedName;
        std::string path;
        EXPECT_TRUE(CDllDlgRules::TakeBrowsedFile(c.chosen, true, name, path));
        EXPECT_EQ(name, c.name) << c.chosen;
        EXPECT_EQ(path, c.chosen);
        EXPECT_TRUE(recorder.boxes.empty());
    }
}

TEST(DllDlgRules, MissingLibraryAndEmptyValuesAreRefused)
{
    CMessageBoxRecorder recorder;
    std::string name;
    std::string path = "C:\\keep.dll";
    EXPECT_FALSE(CDllDlgRules::TakeBrowsedFile("C:\\gone.dll", false, name, path));
    EXPECT_EQ(path, "C:\\keep.dll");
    EXPECT_TRUE(name.empty());
    EXPECT_FALSE(CDllDlgRules::CheckOk("", "C:\\a.dll"));
    EXPECT_FALSE(CDllDlgRules::CheckOk("a", ""));
    EXPECT_TRUE(CDllDlgRules::CheckOk("a", "C:\\a.dll"));
    EXPECT_EQ(recorder.Texts(),
              (Texts{"Dll doesn't exist!", "Please fill Path and Name of DLL!", "Please fill Path and Name of DLL!"}));
}

TEST(FindReplaceSymbolRules, CheckedFindBoxNeedsItsText)
{
    struct Case {
        bool findTs;
        const char* tsText;
        bool findVendor;
        const char* vendorText;
        bool closes;
        Texts boxes;
    };
    const Case cases[] = {
        {false, "", false, "", true, {}},
        {true, "", true, "", false, {"Please type substring to search for TS/MS symbol"}},
        {true, "A", true, "", false, {"Please type substring to search for Vendor symbol"}},
        {false, "", true, "B", true, {}},
        {true, "A", false, "", true, {}},
    };
    for (const Case& c : cases) {
        CMessageBoxRecorder recorder;
        SFindReplaceValues values;
        values.findInTsSymbol = c.findTs;
        values.findTsSymbol = c.tsText;
        values.findInVendorSymbol = c.findVendor;
        values.findVendorSymbol = c.vendorText;
        EXPECT_EQ(CFindReplaceSymbolRules::CheckOk(values), c.closes);
        EXPECT_EQ(recorder.Texts(), c.boxes);
    }
}

TEST(SplashRules, KeysAndMouseButtonsHideOnlyAShownSplash)
{
    for (const std::uint32_t message : {0x0100u, 0x0104u, 0x0201u, 0x0204u, 0x0207u, 0x00A1u, 0x00A4u, 0x00A7u}) {
        EXPECT_TRUE(CSplashRules::HidesSplash(message, true)) << message;
        EXPECT_FALSE(CSplashRules::HidesSplash(message, false)) << message;
    }
    // Key release, mouse move, button release, character and paint pass through.
    for (const std::uint32_t message : {0x0101u, 0x0200u, 0x0202u, 0x0102u, 0x000Fu}) {
        EXPECT_FALSE(CSplashRules::HidesSplash(message, true)) << message;
    }
}

}  // namespace
