#pragma once

// Winsock must come before the first windows.h.
#include <winsock2.h>

#include "framework/afx/Mutex.h"
#include "framework/afx/WinThread.h"
#include "server/COMMON FILES/INTERFACE/RUV/sockets/DodureErrorLog.h"
#include "server/COMMON FILES/INTERFACE/RUV/sockets/DodureServerSocket.h"
#include "server/COMMON FILES/INTERFACE/RUV/records/MyGeneralFloat.h"
#include "server/COMMON FILES/INTERFACE/RUV/realtime/QuoteBroadcaster.h"
#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeClientLog.h"
#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeClientParser.h"
#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeLogTrace.h"
#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeProtocol.h"
#include "server/feed/channels/MemoryCommunicationControl.h"
#include "server/feed/options/RegistryOptionsSet.h"
#include "server/feed/records/TradeDataRecordDword.h"

#include <winsock2.h>
#include <windows.h>

#include <array>
#include <cstdint>
#include <string>

class CDodureDataSocket;

// The worker thread that serves live quotes to charting clients: it reads the quote records the
// main thread writes into the real-time channel and broadcasts them to every authorised client,
// answers the clients' authorisation records, and sends the status frame on its period. All of
// it runs on the thread's own message loop, socket notifications included.
class CRealTimeServerSocketThread : public CWinThread, private IQuoteBroadcastSink {
public:
    static constexpr UINT kDefaultPort = 2189;
    static constexpr UINT kTimerMs = 55;
    static constexpr UINT kDefaultStatusPeriodMs = 60000;
    static constexpr DWORD kStartWaitMs = 50000;
    static constexpr DWORD kCloseWaitMs = 5000;

    // The port and the status period are the product's unless a test chooses others.
    explicit CRealTimeServerSocketThread(UINT port = kDefaultPort, UINT statusPeriodMs = kDefaultStatusPeriodMs);
    ~CRealTimeServerSocketThread() override;

    BOOL InitInstance() override;
    BOOL OnThreadMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // A client's received bytes, through that client's own reassembly.
    virtual void ParseClientData(const std::uint8_t* data, int length, SOCKET socket);
    virtual BOOL CreateServer();
    BOOL Initialise(const std::string& baseName);
    void BuildMessageStat();
    void GlueData(const std::uint8_t* data, int length, SOCKET socket);

    void OnMainThreadMessage(WPARAM wParam, LPARAM lParam);
    void OnClientSocketMessage(WPARAM wParam, LPARAM lParam);
    void BroadcastQuote(CTradeDataRecordDword& record);
    void SendQuoteToClient(MYGENERALFLOAT& element);
    void CloseServer();
    void WriteClientLogs();

    // Sends the stamped status frame to one client (forced, through the usual filters).
    void SendStatusFrameTo(SOCKET socket);

    // Before the thread starts: how far a client may fall behind before it is dropped.
    void SetClientOutputCap(std::size_t bytes) { m_serverSocket.m_clientOutputCap = bytes; }
    // The listening port, once the thread runs; 0 without a listener. Ask on the thread or
    // after InitInstance has finished.
    UINT GetListenPort() { return m_listenPort; }
    HWND GetMainWindow() const { return m_mainWindow; }

protected:
    CDodureServerSocket& GetServerSocket() { return m_serverSocket; }

private:
    void SendToAllClients(std::uint8_t* message, std::size_t length) override;
    void ReadQuoteRecords();
    void ReadFloatQuotes();
    void OnTimerTick();
    void CopyAuthorisation(CDodureDataSocket& client);
    bool IsTracing() const { return m_options.m_ruvSysTrace != 0; }
    bool IsTracingDetails() const { return m_options.m_ruvSysTrace != 0 && m_options.m_sysLogLevel != 0; }

    friend class CRealTimeClientSinkAdapter;

    CRegistryOptionsSet m_options;
    CRealTimeLogTrace m_trace;
    CRealTimeClientLog m_clientLog;
    CMemoryCommunicationControl<CTradeDataRecordDword> m_quoteReader;
    CMemoryCommunicationControl<MYGENERALFLOAT> m_floatReader;
    CDodureServerSocket m_serverSocket;
    HWND m_mainWindow = nullptr;
    CQuoteBroadcaster m_broadcaster;
    CRealTimeClientParser m_parser;
    std::array<std::uint8_t, ruv_realtime::kStatusFrameSize> m_statusFrame{};
    CMutex m_mutex;
    CDodureErrorLog m_errorLog;
    const UINT m_port;
    const UINT m_statusPeriodMs;
    UINT m_listenPort = 0;
    UINT_PTR m_timerId = 0;
    UINT m_tickCount = 0;
    const UINT m_mainToServerMessage;
    const UINT m_clientToThreadMessage;
};
