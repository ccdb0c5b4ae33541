#pragma once

// Winsock must come before the first windows.h.
#include <winsock2.h>

#include "server/app/engine/CollectionEngine.h"
#include "server/app/engine/Win32EngineSystem.h"
#include "server/app/engine/Win32EngineTimers.h"
#include "server/app/engine/Win32FeedControl.h"
#include "server/app/engine/Win32FilterLibraries.h"
#include "server/app/engine/Win32ServerChannels.h"
#include "server/app/engine/Win32ServerThreads.h"
#include "server/feed/feedthread/DataFeedClient.h"
#include "server/feed/options/RegistryOptionsSet.h"

class IEngineFrame;

// The main frame's collection engine with the platform parts it runs on: the feed control, the
// server threads and their channels, the frame's window timers and the data-filter libraries.
// Made once the frame's window exists, since the feed and the timers report to it.
class CFrameEngine {
public:
    CFrameEngine(HWND window, IEngineFrame& frame);
    CFrameEngine(const CFrameEngine&) = delete;
    CFrameEngine& operator=(const CFrameEngine&) = delete;

    CCollectionEngine& Engine() { return m_engine; }
    CWin32FilterLibraries& FilterLoader() { return m_filters; }
    // Ends collection and the server threads, then the feed thread, while the window still
    // takes what they send on their way out.
    void Uninitialise();

private:
    CRegistryOptionsSet m_options;
    CDataFeedClient m_feedClient;
    CWin32FeedControl m_feed;
    CWin32ServerThreads m_threads;
    CWin32ServerChannels m_channels;
    CWin32EngineTimers m_timers;
    CWin32EngineSystem m_system;
    CWin32FilterLibraries m_filters;
    CCollectionEngine m_engine;
};
