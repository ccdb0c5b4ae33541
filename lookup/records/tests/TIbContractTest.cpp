#include "lookup/records/TIbContract.h"

#include "framework/vcl/Exception.h"
#include "framework/vcl/TMemoryStream.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

std::string Fixture()
{
    std::ifstream in(LOOKUP_TEST_DATA "/Pellicot.txt", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The fixture's contract as TWS describes it.
const char* const kAaplText =
    "1\r\nAAPL\r\nSTK\r\n\r\n0\r\n\r\nSMART\r\nUSD\r\nAAPL\r\nNMS\r\nNMS\r\n265598\r\n0.01\r\n\r\nALERT,LMT,MKT\r\n"
    "SMART,ISLAND\r\n";

TIbContract Option()
{
    TIbContract c = TIbContract::Create(
        "9\r\nMSFT\r\nOPT\r\n20250321\r\n412.5\r\nC\r\nCBOE\r\nUSD\r\nMSFT  250321C00412500\r\nMSFT\r\nMSFT\r\n"
        "-17\r\n0.05\r\n100\r\nLMT\r\nCBOE,SMART\r\n");
    c.UserSymbol = "my option";
    return c;
}

}  // namespace

TEST(TIbContract, TheResultFileFixtureReadsAndWritesBackByteForByte)
{
    const std::string bytes = Fixture();
    ASSERT_EQ(bytes.size(), 96u);
    TMemoryStream stream(bytes);
    const TIbContract c = TIbContract::Create(stream);
    EXPECT_EQ(stream.Position(), 96);
    EXPECT_EQ(c.Version, 1);
    EXPECT_EQ(c.Symbol.Data, "AAPL");
    EXPECT_EQ(c.Exchange.Data, "SMART");
    EXPECT_EQ(c.Conid, 265598);
    EXPECT_EQ(c.MinTick, 0.01);
    EXPECT_EQ(c.ValidExchanges.Data, "SMART,ISLAND");
    EXPECT_EQ(c.UserSymbol.Data, "AAPL");
    EXPECT_EQ(c.ToStreamBytes(), bytes);
    EXPECT_EQ(TIbContract::Create(kAaplText).ToStreamBytes(), bytes);
}

TEST(TIbContract, SavingAndLoadingGivesBackEveryField)
{
    const TIbContract original = Option();
    TMemoryStream stream;
    original.SaveToStream(stream);
    original.SaveToStream(stream);
    stream.SetPosition(0);
    for (int i = 0; i < 2; ++i) {
        const TIbContract back = TIbContract::Create(stream);
        EXPECT_EQ(back.ToText(), original.ToText());
        EXPECT_EQ(back.UserSymbol.Data, "my option");
        EXPECT_EQ(back.Conid, -17);
        EXPECT_EQ(back.Strike, 412.5);
    }
    EXPECT_EQ(stream.Position(), stream.Size());
}

TEST(TIbContract, AStreamWithoutTheMarkerIsTheOlderForm)
{
    const std::string marker = std::string(TIbContract::kMarker) + '\0';
    std::string older = Option().ToStreamBytes().substr(marker.size());
    older.replace(0, 1, "3");
    TMemoryStream stream(older);
    const TIbContract c = TIbContract::Create(stream);
    EXPECT_EQ(c.Version, 3);
    EXPECT_EQ(c.Symbol.Data, "MSFT");
    EXPECT_EQ(c.UserSymbol.Data, "my option");
}

TEST(TIbContract, CreateFromTextReadsNumbersAsThePartsSay)
{
    TIbContract c = TIbContract::Create(
        "x\r\nES\r\nFUT\r\n202503\r\n0\r\n\r\nCME\r\nUSD\r\nESH5\r\nES\r\nES\r\nnone\r\n?\r\n50\r\n\r\nCME\r\n");
    EXPECT_EQ(c.Version, 0);
    EXPECT_EQ(c.Conid, 0);
    EXPECT_EQ(c.MinTick, 0.0);
    EXPECT_EQ(c.UserSymbol.Data, "ESH5");
    EXPECT_EQ(c.Multiplier.Data, "50");

    const char* const broken[] = {
        "1\r\nES\r\nFUT\r\n\r\nabc\r\n\r\nCME\r\nUSD\r\nESH5\r\nES\r\nES\r\n1\r\n0.25\r\n50\r\n\r\nCME\r\n",  // strike
        "1\r\nES\r\nFUT\r\n\r\n0\r\n",                                                                     // short
        "",
    };
    for (const char* text : broken) {
        EXPECT_THROW(TIbContract::Create(text), Exception) << text;
    }
}

TEST(TIbContract, ALineBreakInsideAFieldCannotShiftTheOthers)
{
    std::vector<std::string> fields = {"1", "A\nB", "STK", "", "0", "", "SMART", "USD", "AB", "", "", "5", "0.01",
                                       "", "", "SMART"};
    const TIbContract c = TIbContract::CreateFromFields(fields);
    EXPECT_EQ(c.Symbol.Data, "A\nB");
    EXPECT_EQ(c.SecType.Data, "STK");
    EXPECT_EQ(c.Conid, 5);
}

TEST(TIbContract, ADamagedStreamRaisesAndLeavesTheRecordAsItWas)
{
    const std::string bytes = Fixture();
    // Cut anywhere inside the fields (the closing CR LF is skipped, not read).
    for (std::size_t cut = 0; cut < bytes.size() - 2; ++cut) {
        TMemoryStream stream(bytes.substr(0, cut));
        TIbContract c = Option();
        EXPECT_THROW(c.LoadFromStream(stream), Exception) << cut;
        EXPECT_EQ(c.Symbol.Data, "MSFT") << cut;
    }
    std::string badStrike = bytes;
    badStrike.replace(badStrike.find(std::string("\0" "0\0", 3)), 3, std::string("\0x\0", 3));
    TMemoryStream stream(badStrike);
    EXPECT_THROW(TIbContract::Create(stream), Exception);

    TMemoryStream endless(std::string(TIbContract::kMaxFieldLength + 10, 'A'));
    try {
        TIbContract::Create(endless);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "TIbContract.ReadAnsiStr error ");
    }
}

TEST(TIbContract, IsEqualComparesNamesIgnoringCaseAndTheStrikeExactly)
{
    const TIbContract base = Option();
    const struct {
        const char* what;
        void (*change)(TIbContract&);
        bool equal;
    } cases[] = {
        {"same", [](TIbContract&) {}, true},
        {"exchange case", [](TIbContract& c) { c.Exchange = "cboe"; }, true},
        {"local symbol case", [](TIbContract& c) { c.LocalSymbol = "msft  250321c00412500"; }, true},
        {"other fields ignored", [](TIbContract& c) { c.Conid = 1; c.MarketName = "x"; c.UserSymbol = "y"; }, true},
        {"strike", [](TIbContract& c) { c.Strike = 412.5001; }, false},
        {"right", [](TIbContract& c) { c.Right = "P"; }, false},
        {"currency", [](TIbContract& c) { c.Currency = "EUR"; }, false},
        {"expiry", [](TIbContract& c) { c.Expiry = "20250320"; }, false},
    };
    for (const auto& c : cases) {
        TIbContract other = base;
        c.change(other);
        EXPECT_EQ(base.IsEqual(&other), c.equal) << c.what;
    }
    EXPECT_FALSE(base.IsEqual(nullptr));
    TIbContract hundred = base;
    hundred.Strike = 100;
    TIbContract almost = base;
    almost.Strike = 100.0001;
    EXPECT_FALSE(hundred.IsEqual(&almost));
}
