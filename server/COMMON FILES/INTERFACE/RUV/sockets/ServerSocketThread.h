#pragma once

// Winsock must come before the first windows.h.
#include <winsock2.h>

#include "framework/afx/Mutex.h"
#include "framework/afx/WinThread.h"
#include "server/COMMON FILES/INTERFACE/RUV/sockets/DodureErrorLog.h"
#include "server/COMMON FILES/INTERFACE/RUV/sockets/DodureServerSocket.h"
#include "server/COMMON FILES/INTERFACE/RUV/sockets/HeldChannelRecords.h"
#include "server/COMMON FILES/INTERFACE/RUV/records/HistServerData.h"
#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeStatusFrame.h"
#include "server/COMMON FILES/INTERFACE/RUV/records/TickServerData.h"
#include "server/feed/channels/MemoryCommunicationControl.h"
#include "server/feed/options/RegistryOptionsSet.h"
#include "server/feed/timezones/TimeZoneInfo.h"
#include "server/feed/timezones/TimeZoneList.h"
#include "server/feed/logging/TracewellControl.h"
#include "server/feed/records/TradeDataRecordDword.h"

#include <winsock2.h>
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

// The common base of the history server threads: a worker thread with its own message loop,
// one listening socket (and maybe a second port) with its clients, the thread's channel, and
// the main thread's messages. Requests are parsed and answered by the subclasses.
class CTimeZoneSource;

class CServerSocketThread : public CWinThread {
public:
    CServerSocketThread();
    ~CServerSocketThread() override;

    BOOL InitInstance() override;
    int ExitInstance() override;
    BOOL OnThreadMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Attaches the readers to base + "DWORDEXTENDED"; 0 (with a line in "dodure.err") on failure.
    virtual BOOL Initialise(const std::string& baseName);
    virtual void ParseClientData(const std::uint8_t* data, int length, SOCKET socket);
    virtual BOOL CreateServers(UINT port, UINT extraPort);
    // Listens on the port (two tries 500 ms apart); the thread runs on without a listener when
    // both fail. Always 1.
    virtual BOOL CreateServer(UINT port);
    virtual void BuildMessageStat();
    // Chooses the thread's ports; the base opens none.
    virtual BOOL OpenPorts();
    // Reassembly of a client's requests in front of ParseClientData; this base takes nothing.
    virtual void GlueData(const std::uint8_t* data, int length, SOCKET socket);

    // Answers to the requests, by the subclasses; the base drops them.
    virtual void ProcessCmpTickServerDataSv(CTickServerData& data);
    virtual void SendTickServerNoData(CTickServerData& data);
    virtual void ProcessCmpHistServerData(CHistServerData& data);
    virtual void SendHistServerNoData(CHistServerData& data);

    void OnMessageFromMain(WPARAM wParam, LPARAM lParam);
    void OnClientSocketMessage(WPARAM wParam, LPARAM lParam);
    void SendKeepAlive();
    static void StampFrameTime(std::uint8_t* frame);
    void CloseServer();
    // Hands a request to the main window and waits until it has been handled.
    void SendCopyData(HWND window, COPYDATASTRUCT& data);

    HWND GetMainWindow() const { return m_mainWindow; }
    UINT GetListenPort() { return m_serverSocket.GetListenPort(); }
    bool IsMachineZoneFound() const { return m_zoneFound; }

protected:
    // Builds the zone list from the machine's zones, read once.
    explicit CServerSocketThread(CTimeZoneSource&& zones);

    bool IsTracing() const { return m_options.m_ruvSysTrace != 0; }
    bool IsTracingDetails() const { return m_options.m_ruvSysTrace != 0 && m_options.m_sysLogLevel != 0; }
    void ReadTickResults();
    void ReadDailyResults();
    // Takes every record of the reader's channel and hands each to `handle` while the channel
    // is held; the records are dropped afterwards.
    template <class T, class Handle>
    void DrainResults(CMemoryCommunicationControl<T>& reader, Handle handle);

    CRITICAL_SECTION m_criticalSection;
    CTracewellControl m_logClient;
    CRegistryOptionsSet m_options;
    CRealTimeStatusFrame::Bytes m_statusFrame{};
    // The main frame writes the thread's channel double-buffered, so every reader of it drains
    // both buffers: a reader of the first alone would leave what spilled into "_1" for good.
    CMemoryCommunicationControl<CHistServerData> m_dailyReader;
    CMemoryCommunicationControl<CTickServerData> m_tickReader;
    CMemoryCommunicationControl<CTradeDataRecordDword> m_quoteReader;
    CTimeZoneList m_timeZones;
    bool m_zoneFound = false;
    TimeZoneInfo m_machineZone;
    CMutex m_mutex;
    HWND m_mainWindow = nullptr;
    CDodureServerSocket m_serverSocket;
    UINT m_port = 0;
    CDodureErrorLog m_errorLog;
    const UINT m_mainToServerMessage;
    const UINT m_clientToThreadMessage;
};

template <class T, class Handle>
void CServerSocketThread::DrainResults(CMemoryCommunicationControl<T>& reader, Handle handle)
{
    std::vector<T>* results = nullptr;
    if (reader.ReadAllRecords(&results) == 0 || results == nullptr) {
        return;
    }
    // The array holds records, so a held mutex gives a count above 0.
    const int count = reader.LockRecords();
    if (count <= 0) {
        return;  // kept for the next announcement
    }
    CHeldChannelRecords<CMemoryCommunicationControl<T>> held(reader);
    held.Consumed();
    for (int i = 0; i < count && static_cast<std::size_t>(i) < results->size(); ++i) {
        handle((*results)[static_cast<std::size_t>(i)]);
    }
}
