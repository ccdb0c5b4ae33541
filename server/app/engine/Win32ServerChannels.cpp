#include "server/app/engine/Win32ServerChannels.h"

#include "server/feed/channels/ChannelNames.h"

CWin32ServerChannels::CWin32ServerChannels() = default;

CWin32ServerChannels::~CWin32ServerChannels() = default;

void CWin32ServerChannels::Create()
{
    // Made once: a second master of the same names would fail and report it in boxes.
    if (m_created) {
        return;
    }
    m_created = true;
    m_realTime.CreateArray(channel_names::kRealTimeMainToClient, TRUE);
    m_daily.CreateArray(channel_names::kDailyMainToClient, TRUE);
    m_tick.CreateArray(channel_names::kTickMainToClient, TRUE);
    m_float.CreateArray(channel_names::kRealTimeMainToClientFloat, TRUE);
    m_dailyProbe.Create(channel_names::kDailyMainToClient, false);
    m_tickProbe.Create(channel_names::kTickMainToClient, false);
}

int CWin32ServerChannels::WriteQuotes(const std::vector<CTradeDataRecordDword>& records)
{
    return m_realTime.WriteRecordArray(records, 0);
}

bool CWin32ServerChannels::IsEmpty(CChannelStorage& storage)
{
    if (!storage.IsOpen()) {
        return false;
    }
    CMutexLock lock(storage.GetMutex(), CChannelStorage::kWaitMs);
    return lock.IsLocked() && storage.GetBuffer(0).IsEmpty() && storage.GetBuffer(1).IsEmpty();
}

bool CWin32ServerChannels::IsHistoryChannelEmpty(EServerThread thread)
{
    switch (thread) {
    case EServerThread::daily: return IsEmpty(m_dailyProbe);
    case EServerThread::tick: return IsEmpty(m_tickProbe);
    default: return true;
    }
}

// Each history channel has the writer of its own thread's kind; answers are routed by kind.
bool CWin32ServerChannels::WriteAnswer(EServerThread thread, const CTickServerData& answer)
{
    return thread == EServerThread::tick && m_tick.WriteRecord(answer) != FALSE;
}

bool CWin32ServerChannels::WriteAnswer(EServerThread thread, const CHistServerData& answer)
{
    return thread == EServerThread::daily && m_daily.WriteRecord(answer) != FALSE;
}
