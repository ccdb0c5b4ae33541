// Find and replace: matching, renaming, and the validation an edit gets.
#include "server/app/commands/FindReplaceSymbols.h"
#include "server/app/commands/tests/CommandFixture.h"

#include <gtest/gtest.h>

namespace {

struct CFakeFindDialog : IFindReplaceDialog {
    SFindReplaceValues values;
    bool ok = true;
    bool Ask(SFindReplaceValues& out) override
    {
        out = values;
        return ok;
    }
};

struct CFakeWarning : IWarningDialog {
    std::vector<std::string> shown;
    void Show(const std::string& text) override { shown.push_back(text); }
};

class FindReplaceTest : public CommandFixture {
protected:
    CFakeFindDialog dialog;
    CFakeWarning warning;
    CFindReplaceSymbols Command() { return CFindReplaceSymbols(*doc, dialog, warning); }
    std::string Vendors() const
    {
        std::string vendors;
        for (const CSymbolConfig& symbol : doc->GetSymbols()) {
            vendors += (vendors.empty() ? "" : ",") + symbol.vendorSymbol;
        }
        return vendors;
    }
    static SFindReplaceValues Values(bool findTs, const char* ts, bool findVendor, const char* vendor, bool replaceTs,
                                     const char* newTs, bool replaceVendor, const char* newVendor)
    {
        SFindReplaceValues v;
        v.findInTsSymbol = findTs;
        v.findTsSymbol = ts;
        v.findInVendorSymbol = findVendor;
        v.findVendorSymbol = vendor;
        v.replaceInTsSymbol = replaceTs;
        v.replaceTsSymbol = newTs;
        v.replaceInVendorSymbol = replaceVendor;
        v.replaceVendorSymbol = newVendor;
        return v;
    }
};

TEST_F(FindReplaceTest, ReplacementTable)
{
    struct Case {
        const char* what;
        SFindReplaceValues values;
        const char* names;
        const char* vendors;
    };
    const Case cases[] = {
        {"every occurrence, case-sensitive", Values(true, "A", false, "", true, "x", false, ""), "xx1,B1,a1", "AA1.V,B1.V,a1.V"},
        {"vendor too", Values(true, "1", false, ".V", true, "2", true, "!"), "AA2,B2,a2", "AA1!,B1!,a1!"},
        {"both finds must match", Values(true, "1", true, "B", true, "9", false, ""), "AA1,B9,a1", "AA1.V,B1.V,a1.V"},
        {"only the vendor Replace with: nothing", Values(true, "A", false, "", false, "", true, "x"), "AA1,B1,a1", "AA1.V,B1.V,a1.V"},
        {"no Find what: nothing", Values(false, "A", false, "", true, "x", false, ""), "AA1,B1,a1", "AA1.V,B1.V,a1.V"},
        {"vendor find selects, TS text renames", Values(false, "1", true, "B", true, "7", false, ""), "AA1,B7,a1", "AA1.V,B1.V,a1.V"},
    };
    for (const Case& c : cases) {
        doc->OnNewDocument();
        AddSymbols({"AA1", "B1", "a1"});
        doc->SetModifiedFlag(false);
        EXPECT_EQ(Command().Replace(c.values), "") << c.what;
        EXPECT_EQ(Names(), c.names) << c.what;
        EXPECT_EQ(Vendors(), c.vendors) << c.what;
        EXPECT_EQ(doc->IsModified(), std::string(c.names) != "AA1,B1,a1") << c.what;
    }
}

TEST_F(FindReplaceTest, TakenAndEmptyNamesAreListedAndLeftUnchanged)
{
    AddSymbols({"X1", "X2", "Y1", "SUMX"});
    AddComposite("SUM", "Y1 * 2");
    // X1 and X2 lose their X; SUMX would take the composite's name.
    const std::string text = Command().Replace(Values(true, "X", false, "", true, "", false, ""));
    EXPECT_EQ(Names(), "1,2,Y1,SUMX");
    EXPECT_EQ(text, "Unable to replace! Symbols already exist:\r\n\r\nSUMX with SUM\r\n");

    const std::string second = Command().Replace(Values(true, "1", false, "", true, "", false, ""));
    EXPECT_EQ(Names(), "1,2,Y,SUMX");
    EXPECT_EQ(second, "Unable to replace! The symbol would be empty:\r\n\r\n1\r\n"
                      "\r\nThe symbol Y1 is used by following custom/calculated symbols:\r\nSUM\r\n"
                      "Please correct them to use updated symbol!\r\n");
    EXPECT_FALSE(doc->IsSymbolNameFree("Y"));
    EXPECT_TRUE(doc->IsSymbolNameFree("Y1"));
}

TEST_F(FindReplaceTest, ClashesFollowTheMapOrderOfTheOldNames)
{
    AddSymbols({"bA", "aA", "b", "a"});
    EXPECT_EQ(Command().Replace(Values(true, "A", false, "", true, "", false, "")),
              "Unable to replace! Symbols already exist:\r\n\r\naA with a\r\nbA with b\r\n");
    EXPECT_EQ(Names(), "bA,aA,b,a");
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(FindReplaceTest, RunRefusesWhileCollectingAndShowsTheWarning)
{
    AddSymbols({"AB", "B", "AC"});
    dialog.values = Values(true, "A", false, "", true, "", false, "");
    Command().Run();
    EXPECT_EQ(warning.shown, std::vector<std::string>{"Unable to replace! Symbols already exist:\r\n\r\nAB with B\r\n"});
    EXPECT_EQ(Names(), "AB,B,C");
    EXPECT_EQ(view.updates, 1);

    Collect("AB");
    Command().Run();
    EXPECT_EQ(boxes, std::vector<std::string>{"Please stop data collection!"});
    EXPECT_EQ(warning.shown.size(), 1u);
}

TEST(FindReplaceText, ReplaceAllReplacesEveryOccurrenceAndNeverLoopsOnAnEmptyText)
{
    EXPECT_EQ(CFindReplaceSymbols::ReplaceAll("aXbXX", "X", "yy"), "ayybyyyy");
    EXPECT_EQ(CFindReplaceSymbols::ReplaceAll("aaa", "aa", "a"), "aa");
    EXPECT_EQ(CFindReplaceSymbols::ReplaceAll("abc", "", "z"), "abc");
    EXPECT_EQ(CFindReplaceSymbols::ReplaceAll("abc", "abc", ""), "");
}

}  // namespace
