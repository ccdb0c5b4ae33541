// The user's programs: skip rules, announcements, relative paths, and the registry entries.
#include "server/app/startup/AppsStarter.h"
#include "server/app/startup/RunningPrograms.h"
#include "server/app/startup/tests/FakeStartupSystem.h"

#include <gtest/gtest.h>

namespace {

using Texts = std::vector<std::string>;

class AppsStarterTest : public testing::Test {
protected:
    SProcessesToRun& Entry(const std::string& name, const std::string& path, std::uint32_t multiple = 0,
                           std::uint32_t wait = 0, std::uint32_t pause = 1000)
    {
        entries.push_back(std::make_unique<SProcessesToRun>(name, std::make_unique<CMemoryRegistryKey>(store)));
        SProcessesToRun& entry = *entries.back();
        entry.path = path;
        entry.allowMultiplyInstances = multiple;
        entry.waitForStart = wait;
        entry.pause = pause;
        return entry;
    }
    int Run()
    {
        return CAppsStarter::Run(entries, running, system, "C:\\Zorv", [this](const std::string& name) {
            announced.push_back(name);
        });
    }

    CMemoryRegistryKey::SStore store;
    std::vector<std::unique_ptr<SProcessesToRun>> entries;
    CRunningPrograms running;
    CFakeStartupSystem system;
    Texts announced;
};

TEST_F(AppsStarterTest, SameFileNameStartsOnceUnlessTheEntryAllowsMore)
{
    running.AddPath("C:\\Program Files\\Chart\\CHART.EXE");
    Entry("chart", "D:\\chart.exe");               // runs already (another case, another folder)
    Entry("chart twice", "D:\\chart.exe", 1);      // allowed again
    Entry("feed", "C:\\Tools\\feed.exe");
    Entry("feed again", "E:\\Other\\Feed.exe");    // the first feed.exe is now known
    Entry("feed many", "E:\\Other\\Feed.exe", 1);
    EXPECT_EQ(Run(), 3);
    EXPECT_EQ(system.started, (Texts{"D:\\chart.exe", "C:\\Tools\\feed.exe", "E:\\Other\\Feed.exe"}));
    EXPECT_EQ(announced, (Texts{"chart twice", "feed", "feed many"}));
    EXPECT_TRUE(running.Contains("FEED.exe"));
}

TEST_F(AppsStarterTest, PathsWithoutAFileNameAreSkippedAndRelativeOnesComeFromTheInstallFolder)
{
    Entry("empty", "");
    Entry("folder", "C:\\Tools\\");
    Entry("bare", "tool.exe");       // no backslash after the first character: no file name
    Entry("relative", "bin\\tool.exe");
    Run();
    EXPECT_EQ(system.calls, Texts{"start C:\\Zorv\\bin\\tool.exe in C:\\Zorv"});
    EXPECT_EQ(announced, Texts{"relative"});
}

TEST_F(AppsStarterTest, PauseOnlyWhenWaitingAndCapped)
{
    Entry("a", "C:\\a.exe", 0, 1, 250);
    Entry("b", "C:\\b.exe", 0, 0, 250);
    Entry("c", "C:\\c.exe", 0, 1, 0);
    Entry("d", "C:\\d.exe", 0, 1, 0xFFFFFFFFu);
    system.failingPrograms = {"C:\\d.exe"};  // a failed start still pauses and counts as known
    EXPECT_EQ(Run(), 3);
    EXPECT_EQ(system.sleeps, (std::vector<std::uint32_t>{250, CAppsStarter::kMaxPauseMs}));
    EXPECT_TRUE(running.Contains("d.exe"));
}

TEST(ProcessesToRun, MissingValuesKeepDefaultsAndAreWrittenBack)
{
    CMemoryRegistryKey::SStore store;
    const std::string key = SProcessesToRun::KeyName("Empty");
    EXPECT_EQ(key, "Software\\Kestrane Software\\Quoriant RT\\3.2\\TWS\\Apps\\Empty");
    store.keys.insert(key);
    {
        SProcessesToRun entry("Empty", std::make_unique<CMemoryRegistryKey>(store));
        EXPECT_EQ(entry.path, "");
        EXPECT_EQ(entry.pause, 1000u);
    }
    EXPECT_EQ(store.strings[key], (std::map<std::string, std::string>{{"path", ""}}));
    EXPECT_EQ(store.dwords[key], (std::map<std::string, std::uint32_t>{
                                     {"allowMultiplyInstances", 0}, {"waitForStart", 0}, {"pause", 1000}}));
}

TEST(ProcessesToRun, StoredValuesAreReadAndAMissingKeyIsCreated)
{
    CMemoryRegistryKey::SStore store;
    const std::string key = SProcessesToRun::KeyName("Chart");
    store.keys.insert(key);
    store.strings[key]["path"] = "C:\\chart.exe";
    store.dwords[key] = {{"allowMultiplyInstances", 1}, {"waitForStart", 1}, {"pause", 5}};
    {
        SProcessesToRun entry("Chart", std::make_unique<CMemoryRegistryKey>(store));
        EXPECT_EQ(entry.path, "C:\\chart.exe");
        EXPECT_EQ(entry.allowMultiplyInstances, 1u);
        EXPECT_EQ(entry.waitForStart, 1u);
        EXPECT_EQ(entry.pause, 5u);
    }
    {
        SProcessesToRun created("New", std::make_unique<CMemoryRegistryKey>(store));
    }
    EXPECT_EQ(store.keys.count(SProcessesToRun::KeyName("New")), 1u);
    EXPECT_EQ(store.dwords[SProcessesToRun::KeyName("New")]["pause"], 1000u);
}

TEST(RunningPrograms, FileNameRule)
{
    struct Case {
        const char* path;
        std::optional<std::string> name;
    };
    const Case cases[] = {
        {"C:\\Windows\\explorer.exe", "explorer.exe"}, {"\\x.exe", std::nullopt}, {"x.exe", std::nullopt},
        {"C:\\dir\\", std::nullopt},                    {"a\\b", "b"},            {"", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CRunningPrograms::FileNameOf(c.path), c.name) << c.path;
    }
}

}  // namespace
