#include "server/app/FrameEngine.h"

CFrameEngine::CFrameEngine(HWND window, IEngineFrame& frame)
    : m_feed(m_feedClient, window),
      m_timers(window),
      m_filters(kRegistryBaseKey),
      m_engine({m_feed, m_threads, m_channels, m_timers, m_system, frame, m_filters}, m_options)
{
}

void CFrameEngine::Uninitialise()
{
    m_engine.Uninitialise();
    m_feedClient.Shutdown(CShutdownInfo());
}
