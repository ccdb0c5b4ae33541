// Grommet as the server meets it: started as a program, its event appears, stays while the
// server looks for it, and the program ends by itself with exit code 0.
#include "framework/testing/TestProcess.h"
#include "framework/testing/WaitUntil.h"

#include <gtest/gtest.h>

using namespace gui_driver;

namespace {

bool EventExists()
{
    HANDLE event = ::OpenEventA(EVENT_ALL_ACCESS, FALSE, "GROMMET__EVENT");
    if (event == nullptr) {
        return false;
    }
    ::CloseHandle(event);
    return true;
}

TEST(GrommetTest, MakesItsEventThenEndsWithExitCodeZero)
{
    ASSERT_FALSE(EventExists());
    CTestProcess grommet;
    ASSERT_TRUE(grommet.Start("\"" + GetProgramFolder() + "grommet.exe\"", GetProgramFolder()));
    ASSERT_TRUE(WaitUntil(EventExists));
    EXPECT_TRUE(grommet.IsRunning());  // the server waits for this end after seeing the event

    DWORD exitCode = 99;
    ASSERT_TRUE(grommet.WaitForExit(kDefaultTimeoutMs, &exitCode));
    EXPECT_EQ(exitCode, 0u);
    EXPECT_FALSE(EventExists());  // nothing left behind for the next start
}

}  // namespace
