#include "server/feed/helpers/DateFormats.h"
#include "server/feed/helpers/FileNames.h"
#include "server/feed/helpers/LocaleDateReader.h"
#include "server/feed/helpers/ProcessAffinity.h"
#include "server/feed/helpers/ProcessPinning.h"
#include "server/feed/helpers/ProgramPaths.h"

#include "framework/afx/OleDateTime.h"

#include <gtest/gtest.h>

namespace {

// --- date formats ---

class CFakeLocale : public ILocaleDateReader {
public:
    std::optional<int> order;
    std::optional<std::string> separator;
    std::optional<std::string> picture;

    std::optional<int> ReadDateOrder() const override { return order; }
    std::optional<std::string> ReadDateSeparator() const override { return separator; }
    std::optional<std::string> ReadShortDatePicture() const override { return picture; }
};

TEST(DateFormatsTest, StrftimeFormFollowsTheLocaleOrderAndSeparator)
{
    struct Case {
        std::optional<int> order;
        std::optional<std::string> separator;
        const char* dateTime;
        const char* dateOnly;
    };
    const Case cases[] = {
        {0, "/", "%m/%d/%Y %H:%M:%S", "%m/%d/%Y"},
        {1, ".", "%d.%m.%Y %H:%M:%S", "%d.%m.%Y"},
        {2, "-", "%Y-%m-%d %H:%M:%S", "%Y-%m-%d"},
        {0, "-", "%m-%d-%Y %H:%M:%S", "%m-%d-%Y"},
        // Unreadable or unknown settings keep the default.
        {std::nullopt, ".", "%d/%m/%Y %H:%M:%S", "%d/%m/%Y"},
        {2, std::nullopt, "%d/%m/%Y %H:%M:%S", "%d/%m/%Y"},
        {3, ".", "%d/%m/%Y %H:%M:%S", "%d/%m/%Y"},
    };
    for (const Case& c : cases) {
        CFakeLocale locale;
        locale.order = c.order;
        locale.separator = c.separator;
        EXPECT_EQ(MakeDateTimeFormat(locale, true), c.dateTime);
        EXPECT_EQ(MakeDateOnlyFormat(locale, true), c.dateOnly);
    }
}

TEST(DateFormatsTest, TheStrftimeFormFormatsADate)
{
    CFakeLocale locale;
    locale.order = 1;
    locale.separator = ".";
    EXPECT_EQ(COleDateTime(2024, 3, 5, 14, 7, 9).Format(MakeDateTimeFormat(locale, true).c_str()),
              "05.03.2024 14:07:09");
}

TEST(DateFormatsTest, DisplayFormIsTheShortDatePicture)
{
    CFakeLocale locale;
    locale.picture = "dd.MM.yyyy";
    EXPECT_EQ(MakeDateTimeFormat(locale, false), "dd.MM.yyyy HH:mm:ss");
    EXPECT_EQ(MakeDateOnlyFormat(locale, false), "dd.MM.yyyy");
    locale.picture.reset();
    EXPECT_EQ(MakeDateTimeFormat(locale, false), "d/m/Y HH:mm:ss");
    EXPECT_EQ(MakeDateOnlyFormat(locale, false), "d/m/Y");
}

TEST(DateFormatsTest, TimeOnly)
{
    EXPECT_EQ(GetTimeOnlyFormat(true), "%H:%M:%S");
    EXPECT_EQ(GetTimeOnlyFormat(false), "HH:mm:ss");
}

// --- file names ---

TEST(FileNamesTest, ReplacesEachMarkNotAllowedInFileNamesByABlank)
{
    const std::pair<std::string, std::string> cases[] = {
        {"A/B:C*D", "A B C D"},
        {"\\:;*?\"'<>|/", "           "},
        {"Exception 15.03.2024 09:30:00 123", "Exception 15.03.2024 09 30 00 123"},
        {"plain name.txt", "plain name.txt"},
        {"", ""},
    };
    for (const auto& [input, expected] : cases) {
        std::string name = input;
        MakeValidFileName(name);
        EXPECT_EQ(name, expected);
    }
}

// --- start path ---

TEST(ProgramPathsTest, StartPathPrefersTheVariableThenTheCurrentThenTheProgramFolder)
{
    EXPECT_EQ(ChooseStartPath("C:\\Start", "C:\\Current", "C:\\Program"), "C:\\Start");
    EXPECT_EQ(ChooseStartPath(std::nullopt, "C:\\Current", "C:\\Program"), "C:\\Current");
    EXPECT_EQ(ChooseStartPath("", "C:\\Current", "C:\\Program"), "C:\\Current");
    EXPECT_EQ(ChooseStartPath(std::nullopt, std::nullopt, "C:\\Program"), "C:\\Program");
    EXPECT_EQ(ChooseStartPath(std::nullopt, std::nullopt, std::nullopt), ".");
}

// --- processor pinning ---

class CFakeAffinity : public IProcessAffinity {
public:
    std::uint64_t mask = 0;
    bool opens = true;
    std::vector<std::uint32_t> opened;
    std::vector<std::uint64_t> set;
    int closes = 0;

    bool Open(std::uint32_t processId) override
    {
        opened.push_back(processId);
        return opens;
    }
    bool GetMask(std::uint64_t& out) override
    {
        out = mask;
        return true;
    }
    bool SetMask(std::uint64_t value) override
    {
        set.push_back(value);
        return true;
    }
    void Close() override { ++closes; }
};

TEST(ProcessPinningTest, RecognisesTheServerAndTheRuntimeOfTws)
{
    EXPECT_TRUE(CProcessPinning::IsTraderProcess("C:\\Program Files\\Quoriant\\zorv.exe"));
    EXPECT_TRUE(CProcessPinning::IsTraderProcess("C:\\Jts\\jre\\bin\\JavaW.Exe"));
    EXPECT_FALSE(CProcessPinning::IsTraderProcess("C:\\Jts\\jre\\bin\\java.exe"));
    EXPECT_FALSE(CProcessPinning::IsTraderProcess("C:\\Windows\\explorer.exe"));
    EXPECT_FALSE(CProcessPinning::IsTraderProcess(""));
}

TEST(ProcessPinningTest, PinsToTheFirstProcessorOnlyWhenOthersAreAllowed)
{
    struct Case {
        std::uint64_t mask;
        bool pinned;
    };
    for (const Case& c : {Case{0xF, true}, Case{2, true}, Case{1, false}}) {
        CFakeAffinity affinity;
        affinity.mask = c.mask;
        EXPECT_EQ(CProcessPinning::PinIfTrader(42, "C:\\Q\\ZORV.EXE", affinity), c.pinned) << c.mask;
        EXPECT_EQ(affinity.opened, std::vector<std::uint32_t>{42});
        EXPECT_EQ(affinity.set, c.pinned ? std::vector<std::uint64_t>{1} : std::vector<std::uint64_t>{});
        EXPECT_EQ(affinity.closes, 1);
    }
}

TEST(ProcessPinningTest, LeavesOtherProcessesAndUnopenableOnesAlone)
{
    CFakeAffinity affinity;
    affinity.mask = 0xF;
    EXPECT_FALSE(CProcessPinning::PinIfTrader(7, "C:\\Windows\\explorer.exe", affinity));
    EXPECT_TRUE(affinity.opened.empty());

    affinity.opens = false;
    EXPECT_FALSE(CProcessPinning::PinIfTrader(8, "C:\\Jts\\javaw.exe", affinity));
    EXPECT_TRUE(affinity.set.empty());
}

}  // namespace
