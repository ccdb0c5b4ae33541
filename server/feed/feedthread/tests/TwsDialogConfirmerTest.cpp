// The helper that presses Enter in TWS's dialogs until our connection attempt is settled.
#include "server/feed/feedthread/TwsDialogConfirmer.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

class CFakeDesktop : public ITwsDialogDesktop {
public:
    Window GetForeground() override { return foreground; }
    Window FindTopLevel(const char* title) override
    {
        const auto found = windows.find(title);
        return found == windows.end() ? 0 : found->second;
    }
    void BringToTop(Window window) override { events.push_back("top " + std::to_string(window)); }
    void PressEnter(Window window) override
    {
        events.push_back("enter " + std::to_string(window));
        if (onEnter) {
            onEnter();
        }
    }
    void SetForeground(Window window) override { events.push_back("foreground " + std::to_string(window)); }
    void Sleep(unsigned milliseconds) override
    {
        sleeps.push_back(milliseconds);
        if (onSleep) {
            onSleep();
        }
    }

    Window foreground = 5;
    std::map<std::string, Window> windows;
    std::vector<std::string> events;
    std::vector<unsigned> sleeps;
    std::function<void()> onEnter;
    std::function<void()> onSleep;
};

}  // namespace

TEST(TwsDialogConfirmerTest, PressesEnterUntilTheConnectionIsSettledThenGivesTheFocusBack)
{
    CTwsDialogConfirmer::State state;
    state.autoLogMess = 3;
    CFakeDesktop desktop;
    desktop.windows["Trader Workstation"] = 42;
    int presses = 0;
    desktop.onEnter = [&] { state.connected = ++presses == 3; };
    CTwsDialogConfirmer::Run(state, desktop);
    const std::vector<std::string> expected = {"top 42", "enter 42", "top 42", "enter 42",
                                               "top 42", "enter 42", "foreground 5", "top 42"};
    EXPECT_EQ(desktop.events, expected);
    EXPECT_EQ(desktop.sleeps, (std::vector<unsigned>{2000, 100, 6000, 100, 6000, 100}));
    EXPECT_FALSE(state.running);
}

TEST(TwsDialogConfirmerTest, PrefersTheLoginWindowAndPacesThreeSecondsWithoutTheOption)
{
    CTwsDialogConfirmer::State state;
    CFakeDesktop desktop;
    desktop.windows["Trader Workstation"] = 42;
    desktop.windows["IB Trader Workstation"] = 43;
    int presses = 0;
    desktop.onEnter = [&] { state.connectionFailed = ++presses == 2; };
    CTwsDialogConfirmer::Run(state, desktop);
    EXPECT_EQ(desktop.events.front(), "top 43");
    EXPECT_EQ(desktop.sleeps, (std::vector<unsigned>{2000, 100, 3000, 100}));
}

TEST(TwsDialogConfirmerTest, EndsWithoutAPressWhenNoWindowAndTheAttemptIsSettled)
{
    CTwsDialogConfirmer::State state;
    CFakeDesktop desktop;
    int looks = 0;
    desktop.onSleep = [&] {
        if (++looks == 4) {
            state.connected = true;
        }
    };
    CTwsDialogConfirmer::Run(state, desktop);
    EXPECT_TRUE(desktop.events.empty());
    EXPECT_EQ(desktop.sleeps, (std::vector<unsigned>{2000, 100, 100, 100}));
}

TEST(TwsDialogConfirmerTest, BothFlagsSetIsNotSettled)
{
    CTwsDialogConfirmer::State state;
    state.connected = true;
    state.connectionFailed = true;
    CFakeDesktop desktop;
    desktop.windows["Trader Workstation"] = 42;
    desktop.onEnter = [&] { state.stop = true; };
    CTwsDialogConfirmer::Run(state, desktop);
    EXPECT_EQ(desktop.events, (std::vector<std::string>{"top 42", "enter 42"}));
}

TEST(TwsDialogConfirmerTest, AnOverlongPaceIsCapped)
{
    CTwsDialogConfirmer::State state;
    state.autoLogMess = 0xFFFFFFFFu;
    CFakeDesktop desktop;
    desktop.windows["Trader Workstation"] = 42;
    desktop.onEnter = [&] { state.stop = true; };
    CTwsDialogConfirmer::Run(state, desktop);
    EXPECT_EQ(desktop.sleeps.back(), CTwsDialogConfirmer::kMaxPace * CTwsDialogConfirmer::kPaceUnitMs);
}
