// A second server instance for FeedClientTest: starts its own feed against the simulator on
// the port given, while the test's instance runs. Exit code 0 when it connected without a
// message box and its channels are not the test's; 1 start failed, 2 a message box, 3 same
// channel name, 4 no connection.
#include "server/feed/feedthread/tests/FeedMainWindowHarness.h"

#include "framework/afx/AppName.h"
#include "framework/afx/MessageBox.h"
#include "server/feed/channels/ChannelNames.h"
#include "server/feed/channels/ChannelStorage.h"
#include "server/feed/feedthread/DataFeedClient.h"
#include "server/feed/options/RegistryOptionsSet.h"
#include "server/feed/options/tests/PrivateCurrentUser.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

int RunFeed(unsigned port, const std::string& otherName)
{
    {
        CRegistryOptionsSet options;
        options.m_host = "127.0.0.1";
        options.m_port = port;
        options.m_clientId = 4;
        options.m_autoLogMess = 0;
        options.SaveOptions();
    }
    if (CChannelStorage::MakeFullName(channel_names::kMainToFeed) == otherName) {
        return 3;
    }
    CDataFeedClient feed;
    CFeedMainWindowHarness harness(feed);
    feed.SetMainWindow(harness.GetWindow());
    int result = 0;
    if (!feed.Startup(CStartupInfo())) {
        result = 1;
    } else if (!feed.Connect(CStartupInfo()) ||
               !CFeedMainWindowHarness::PumpUntil([&] { return harness.CountReports("6") == 1; })) {
        result = 4;
    }
    feed.Shutdown(CShutdownInfo());
    return result;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        return 1;
    }
    AfxSetAppName("zorvfeedtest");
    int boxes = 0;
    afx::SetMessageBoxHandler([&boxes](const std::string& text, unsigned) {
        std::fprintf(stderr, "feed_client_peer: message box: %s\n", text.c_str());
        ++boxes;
        return static_cast<int>(afx::kIdOk);
    });
    // Its own options key, like the test's: nothing of the prefix's settings is touched.
    int result = 1;
    {
        const CPrivateCurrentUser user("feed_client_peer");
        if (user.IsActive()) {
            result = RunFeed(static_cast<unsigned>(std::atoi(argv[1])), argv[2]);
        }
    }
    if (boxes != 0) {
        result = 2;
    }
    return result;
}
