// The helper that presses Enter in TWS's dialogs until our connection attempt is settled.
#include "server/feed/feedthread/TwsDialogConfirmer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// Far more waits than any test's confirmer needs to end: one that goes on past them would go
// on for ever, and is stopped so that its test fails with what it did instead of hanging.
constexpr std::size_t kWaitLimit = 50;

class CFakeDesktop : public ITwsDialogDesktop {
public:
    explicit CFakeDesktop(CTwsDialogConfirmer::State& state) : m_state(state) {}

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
        if (sleeps.size() >= kWaitLimit) {
            stoppedByTest = true;
            m_state.stop = true;
        }
    }

    std::size_t Presses() const
    {
        return static_cast<std::size_t>(std::count_if(events.begin(), events.end(), [](const std::string& event) {
            return event.rfind("enter ", 0) == 0;
        }));
    }

    Window foreground = 5;
    std::map<std::string, Window> windows;
    std::vector<std::string> events;
    std::vector<unsigned> sleeps;
    std::function<void()> onEnter;
    std::function<void()> onSleep;
    bool stoppedByTest = false;

private:
    CTwsDialogConfirmer::State& m_state;
};

// Runs the confirmer until it ends by itself (or a test's own stop ends it).
void RunToEnd(CTwsDialogConfirmer::State& state, CFakeDesktop& desktop)
{
    CTwsDialogConfirmer::Run(state, desktop);
    EXPECT_FALSE(desktop.stoppedByTest) << "the confirmer did not end by itself: stopped after " << kWaitLimit
                                        << " waits and " << desktop.Presses() << " presses of Enter";
}

}  // namespace

TEST(TwsDialogConfirmerTest, PressesEnterUntilTheConnectionIsSettledThenGivesTheFocusBack)
{
    CTwsDialogConfirmer::State state;
    state.autoLogMess = 3;
    CFakeDesktop desktop(state);
    desktop.windows["Trader Workstation"] = 42;
    int presses = 0;
    desktop.onEnter = [&] {
        if (++presses == 3) {
            state.connected = true;
        }
    };
    RunToEnd(state, desktop);
    const std::vector<std::string> expected = {"top 42", "enter 42", "top 42", "enter 42",
                                               "top 42", "enter 42", "foreground 5", "top 42"};
    EXPECT_EQ(desktop.events, expected);
    EXPECT_EQ(desktop.sleeps, (std::vector<unsigned>{2000, 100, 6000, 100, 6000, 100}));
    EXPECT_FALSE(state.running);
}

TEST(TwsDialogConfirmerTest, PrefersTheLoginWindowAndPacesThreeSecondsWithoutTheOption)
{
    CTwsDialogConfirmer::State state;
    CFakeDesktop desktop(state);
    desktop.windows["Trader Workstation"] = 42;
    desktop.windows["IB Trader Workstation"] = 43;
    int presses = 0;
    desktop.onEnter = [&] {
        if (++presses == 2) {
            state.connectionFailed = true;
        }
    };
    RunToEnd(state, desktop);
    EXPECT_EQ(desktop.events.front(), "top 43");
    EXPECT_EQ(desktop.sleeps, (std::vector<unsigned>{2000, 100, 3000, 100}));
}

TEST(TwsDialogConfirmerTest, EndsWithoutAPressWhenNoWindowAndTheAttemptIsSettled)
{
    CTwsDialogConfirmer::State state;
    CFakeDesktop desktop(state);
    int looks = 0;
    desktop.onSleep = [&] {
        if (++looks == 4) {
            state.connected = true;
        }
    };
    RunToEnd(state, desktop);
    EXPECT_TRUE(desktop.events.empty());
    EXPECT_EQ(desktop.sleeps, (std::vector<unsigned>{2000, 100, 100, 100}));
}

TEST(TwsDialogConfirmerTest, BothFlagsSetIsNotSettled)
{
    CTwsDialogConfirmer::State state;
    state.connected = true;
    state.connectionFailed = true;
    CFakeDesktop desktop(state);
    desktop.windows["Trader Workstation"] = 42;
    desktop.onEnter = [&] { state.stop = true; };
    RunToEnd(state, desktop);
    EXPECT_EQ(desktop.events, (std::vector<std::string>{"top 42", "enter 42"}));
}

TEST(TwsDialogConfirmerTest, AnOverlongPaceIsCapped)
{
    CTwsDialogConfirmer::State state;
    state.autoLogMess = 0xFFFFFFFFu;
    CFakeDesktop desktop(state);
    desktop.windows["Trader Workstation"] = 42;
    desktop.onEnter = [&] { state.stop = true; };
    RunToEnd(state, desktop);
    EXPECT_EQ(desktop.sleeps.back(), CTwsDialogConfirmer::kMaxPace * CTwsDialogConfirmer::kPaceUnitMs);
}
