// Windows version, Grommet, single instance, folders and Tracewell.
#include "server/app/dialogs/tests/MessageBoxRecorder.h"
#include "server/app/startup/GrommetStart.h"
#include "server/app/startup/SingleInstance.h"
#include "server/app/startup/StartFolders.h"
#include "server/app/startup/TracewellStart.h"
#include "server/app/startup/WindowsVersion.h"
#include "server/app/startup/tests/FakeStartupSystem.h"

#include <gtest/gtest.h>

namespace {

using Texts = std::vector<std::string>;

TEST(WindowsVersion, OnlyXpFromBuild2600)
{
    struct Case {
        SWindowsVersion version;
        bool xp;
    };
    const Case cases[] = {
        {{2, 5, 1, 2600}, true},  {{2, 5, 1, 3790}, true},  {{2, 5, 1, 2599}, false},
        {{2, 5, 2, 3790}, false}, {{2, 6, 1, 7601}, false}, {{1, 5, 1, 2600}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.version.IsWindowsXp(), c.xp) << c.version.major << "." << c.version.minor << " " << c.version.build;
    }
}

TEST(GrommetStart, EventAtTheFirstLookMeansNoWaitAndNoRetry)
{
    CFakeStartupSystem system;
    system.events = {"GROMMET__EVENT"};
    EXPECT_EQ(CGrommetStart::Run(system, "C:\\Zorv"), CGrommetStart::readyAtOnce);
    EXPECT_EQ(system.calls, (Texts{"start C:\\Zorv\\grommet.exe in C:\\Zorv\\ inherit", "open GROMMET__EVENT"}));
    EXPECT_TRUE(system.traces.empty());
}

TEST(GrommetStart, RetriesThenWaitsForTheEndBoundedInTime)
{
    CFakeStartupSystem system;
    system.eventAppearsAt["GROMMET__EVENT"] = 3;
    system.processEnds = false;
    EXPECT_EQ(CGrommetStart::Run(system, "C:\\Zorv\\"), CGrommetStart::stillRunning);
    EXPECT_EQ(system.sleeps, (std::vector<std::uint32_t>{100, 100}));
    EXPECT_EQ(system.calls.back(), "wait 101 30000");
    EXPECT_EQ(system.traces, (Texts{"::Initialize: Waiting for GROMMET start", "::Initialize: Waiting for GROMMET start",
                                    "::Initialize: GROMMET started", "::Initialize: GROMMET did not end within 30 s"}));
    system = CFakeStartupSystem();
    system.eventAppearsAt["GROMMET__EVENT"] = 12;  // the 11th retry
    EXPECT_EQ(CGrommetStart::Run(system, "C:\\Zorv"), CGrommetStart::ended);
}

TEST(GrommetStart, NeverFoundOrNotStartedIsTracedAndStartUpGoesOn)
{
    CFakeStartupSystem system;
    EXPECT_EQ(CGrommetStart::Run(system, "C:\\Zorv"), CGrommetStart::eventNotFound);
    EXPECT_EQ(system.sleeps.size(), 11u);
    EXPECT_EQ(system.traces.back(), "::Initialize: Unable to open GROMMET event");

    CFakeStartupSystem failing;
    failing.failingPrograms = {"C:\\Zorv\\grommet.exe"};
    EXPECT_EQ(CGrommetStart::Run(failing, "C:\\Zorv"), CGrommetStart::notStarted);
    EXPECT_EQ(failing.traces, Texts{"CQuoriantRTApp::InitInstance: Error starting grommet! 2 C:\\Zorv"});

    // Without an install folder nothing is looked for in the current folder.
    CFakeStartupSystem unknown;
    EXPECT_EQ(CGrommetStart::Run(unknown, "-1"), CGrommetStart::notStarted);
    EXPECT_TRUE(unknown.started.empty());
}

TEST(SingleInstance, OverrideSecondCopyAndFailedCreation)
{
    struct Case {
        std::set<std::string> events;
        bool createFails;
        CSingleInstance::EOutcome outcome;
        Texts boxes;
        bool created;
    };
    const Case cases[] = {
        {{}, false, CSingleInstance::run, {}, true},
        {{"TALU__EVENT"}, false, CSingleInstance::runAlongside, {}, false},
        {{"TALU__EVENT", "DODURE__EVENT"}, false, CSingleInstance::runAlongside, {}, false},
        {{"DODURE__EVENT"}, false, CSingleInstance::anotherRuns,
         {"You can run one copy of ZuRaveve server or Quoriant RT at the same time!"}, false},
        {{}, true, CSingleInstance::eventFailed, {}, false},
    };
    for (const Case& c : cases) {
        CMessageBoxRecorder recorder;
        CFakeStartupSystem system;
        system.events = c.events;
        system.createFails = c.createFails;
        const CSingleInstance::EOutcome outcome = CSingleInstance::Check(system);
        EXPECT_EQ(outcome, c.outcome);
        EXPECT_EQ(recorder.Texts(), c.boxes);
        EXPECT_EQ(system.events.count("DODURE__EVENT") != 0 && !c.events.count("DODURE__EVENT"), c.created);
    }
    EXPECT_TRUE(CSingleInstance::MayRun(CSingleInstance::runAlongside));
    EXPECT_FALSE(CSingleInstance::MayRun(CSingleInstance::eventFailed));
}

TEST(StartFolders, StartPathThenInstallFolder)
{
    CMessageBoxRecorder recorder;
    CFakeStartupSystem system;
    EXPECT_EQ(CStartFolders::Apply(system, "C:\\Zorv"), "C:\\Zorv");
    EXPECT_EQ(system.calls, (Texts{"set QuoriantStartPath=C:\\Users\\me\\", "cd C:\\Zorv", "set QuoriantStartPath=C:\\Zorv"}));

    CFakeStartupSystem unknown;
    EXPECT_EQ(CStartFolders::Apply(unknown, "-1"), "");
    EXPECT_EQ(unknown.calls, Texts{"set QuoriantStartPath=C:\\Users\\me\\"});

    CFakeStartupSystem failing;
    failing.setFolderFails = true;
    EXPECT_EQ(CStartFolders::Apply(failing, "C:\\Gone"), "C:\\Gone");
    EXPECT_EQ(failing.environment["QuoriantStartPath"], "C:\\Users\\me\\");
    EXPECT_EQ(recorder.Texts(), Texts{"Unable to set program directory!"});
}

TEST(TracewellStart, StartsOnlyWhenTracingAndNoViewerRuns)
{
    CMessageBoxRecorder recorder;
    CFakeStartupSystem system;
    EXPECT_EQ(CTracewellStart::Run(system, false, "C:\\Zorv"), 0u);
    system.mappings = {"TRACEWELL_NAME"};
    EXPECT_EQ(CTracewellStart::Run(system, true, "C:\\Zorv"), 0u);
    EXPECT_TRUE(system.started.empty());
    system.mappings.clear();
    EXPECT_EQ(CTracewellStart::Run(system, true, "C:\\Zorv"), 101u);
    EXPECT_EQ(system.started, Texts{"C:\\Zorv\\Tracewell.exe"});

    system.failingPrograms = {"C:\\Zorv\\Tracewell.exe"};
    EXPECT_EQ(CTracewellStart::Run(system, true, "C:\\Zorv"), 0u);
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].text, "Error starting Tracewell! 2 C:\\Zorv");
    EXPECT_EQ(recorder.boxes[0].caption, "Quoriant RT");
}

}  // namespace
