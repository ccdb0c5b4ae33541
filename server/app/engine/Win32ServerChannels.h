#pragma once

#include "server/app/engine/ServerChannels.h"
#include "server/feed/channels/ChannelStorage.h"
#include "server/feed/channels/MemoryCommunicationControl.h"
#include "server/COMMON FILES/INTERFACE/RUV/records/MyGeneralFloat.h"

// The four channels from the main frame to the server threads, created as master; for each
// history channel a second hold, as slave, tells whether its thread has drained it.
class CWin32ServerChannels : public IServerChannels {
public:
    CWin32ServerChannels();
    ~CWin32ServerChannels() override;

    void Create() override;
    int WriteQuotes(const std::vector<CTradeDataRecordDword>& records) override;
    bool IsHistoryChannelEmpty(EServerThread thread) override;
    bool WriteAnswer(EServerThread thread, const CTickServerData& answer) override;
    bool WriteAnswer(EServerThread thread, const CHistServerData& answer) override;

private:
    static bool IsEmpty(CChannelStorage& storage);

    bool m_created = false;
    CMemoryCommunicationControl<CTradeDataRecordDword> m_realTime;
    CMemoryCommunicationControl<CHistServerData> m_daily;
    CMemoryCommunicationControl<CTickServerData> m_tick;
    CMemoryCommunicationControl<MYGENERALFLOAT> m_float;
    CChannelStorage m_dailyProbe{2};
    CChannelStorage m_tickProbe{2};
};
