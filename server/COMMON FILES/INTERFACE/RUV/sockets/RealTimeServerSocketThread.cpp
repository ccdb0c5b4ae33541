#include "server/COMMON FILES/INTERFACE/RUV/sockets/RealTimeServerSocketThread.h"

#include "framework/afx/SocketInit.h"
#include "server/COMMON FILES/INTERFACE/RUV/sockets/DodureDataSocket.h"
#include "server/COMMON FILES/INTERFACE/RUV/sockets/HeldChannelRecords.h"
#include "server/COMMON FILES/INTERFACE/RUV/sockets/ProcessWindow.h"
#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeClientSink.h"
#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeFrame.h"
#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeQuoteFrame.h"
#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeStatusFrame.h"
#include "server/COMMON FILES/INTERFACE/RUV/sockets/ServerThreadMessages.h"
#include "server/feed/channels/ChannelNames.h"
#include "server/feed/logging/LogTrace.h"

#include <vector>

namespace {

constexpr DWORD kRealTimeRetryMs = 500;
const char kRealTimeQuoriant[] = "Quoriant";
const char kBaseName[] = "RTMAINTOCLIENT";

}  // namespace

// What parsing one client's bytes sends back, always to that client.
class CRealTimeClientSinkAdapter : public IRealTimeClientSink {
public:
    CRealTimeClientSinkAdapter(CRealTimeServerSocketThread& thread, CDodureDataSocket& client)
        : m_thread(thread), m_client(client)
    {
    }

    void SendToThisClient(const std::uint8_t* data, std::size_t length) override
    {
        // The echo goes whether or not the client is authorised yet.
        m_client.Send(data, static_cast<int>(length));
    }

    void SendStatusFrameToThisClient() override
    {
        // The record before may just have authorised the client.
        m_thread.CopyAuthorisation(m_client);
        m_thread.SendStatusFrameTo(m_client.m_hSocket);
    }

private:
    CRealTimeServerSocketThread& m_thread;
    CDodureDataSocket& m_client;
};

CRealTimeServerSocketThread::CRealTimeServerSocketThread(UINT port, UINT statusPeriodMs)
    : m_broadcaster(RealTimeTraceSwitches::FromOptions(m_options.m_ruvSysTrace, m_options.m_sysLogLevel), &m_trace),
      m_parser(RealTimeTraceSwitches::FromOptions(m_options.m_ruvSysTrace, m_options.m_sysLogLevel), &m_trace),
      m_port(port),
      m_statusPeriodMs(statusPeriodMs),
      m_mainToServerMessage(RegisterThreadMessage(server_messages::kMainToServer)),
      m_clientToThreadMessage(RegisterThreadMessage(server_messages::kClientToThread))
{
}

CRealTimeServerSocketThread::~CRealTimeServerSocketThread()
{
    m_quoteReader.CloseArray();
    m_floatReader.CloseArray();
}

BOOL CRealTimeServerSocketThread::InitInstance()
{
    m_serverSocket.m_realTimeThread = this;
    m_serverSocket.m_ownerThreadId = ::GetCurrentThreadId();

    m_mutex.CreateOrOpen(channel_names::kGroupMutex);
    CMutexLock lock(m_mutex, kStartWaitMs);
    if (!lock.IsLocked()) {
        LogTrace(kRealTimeQuoriant, "InitInstance", "RTMAINTOCLIENT. Feed control mutex bloked!");
    }
    if (!Initialise(kBaseName) || !CreateServer()) {
        return FALSE;
    }
    BuildMessageStat();
    m_timerId = SetTimer(kTimerMs);
    return TRUE;
}

BOOL CRealTimeServerSocketThread::Initialise(const std::string& baseName)
{
    if (!m_mutex.IsCreated()) {
        m_mutex.CreateOrOpen(channel_names::kGroupMutex);
    }
    if (!AfxSocketInit()) {
        m_errorLog.Append("Server init failed!");
        LogTrace(kRealTimeQuoriant, "Initialise", "Server init failed!");
        return 0;
    }
    if (!m_quoteReader.CreateArray(baseName + "DWORDEXTENDED", FALSE)) {
        m_errorLog.Append("Memory operation error! Unable to connect to RT DWORDEXTENDED data array.");
        return 0;
    }
    m_quoteReader.RecordLog().Set(channel_names::kServerReaderLog, false);
    if (!m_floatReader.CreateArray(baseName + "MYGENERALFLOAT", FALSE)) {
        m_errorLog.Append("Memory operation error! Unable to connect to RT FLOAT data array.");
        return 0;
    }
    m_floatReader.RecordLog().Set(channel_names::kServerReaderLog, false);
    return 1;
}

BOOL CRealTimeServerSocketThread::CreateServer()
{
    if (!m_serverSocket.CreateListener(m_port)) {
        ::Sleep(kRealTimeRetryMs);
        if (!m_serverSocket.CreateListener(m_port)) {
            LogTrace(kRealTimeQuoriant, "InitInstance",
                     "Unable to create.\r\nCheck that other copy is not running and your Personal Firewall "
                     "software allows local TCP/IP connection.");
            return 1;
        }
    }
    m_listenPort = m_serverSocket.GetListenPort();
    return 1;
}

void CRealTimeServerSocketThread::BuildMessageStat()
{
    m_statusFrame = CRealTimeStatusFrame::Build();
}

BOOL CRealTimeServerSocketThread::OnThreadMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == m_mainToServerMessage) {
        OnMainThreadMessage(wParam, lParam);
        m_serverSocket.FlushClients();
        return TRUE;
    }
    if (message == m_clientToThreadMessage) {
        OnClientSocketMessage(wParam, lParam);
        m_serverSocket.FlushClients();
        return TRUE;
    }
    if (message == WM_TIMER && m_timerId != 0 && wParam == m_timerId) {
        OnTimerTick();
        m_serverSocket.FlushClients();
        return TRUE;
    }
    return CWinThread::OnThreadMessage(message, wParam, lParam);
}

void CRealTimeServerSocketThread::OnTimerTick()
{
    // The main window announces each write once, and writes and announces nothing while the
    // channel is full. A read that missed its announcement, or found the channel's mutex taken,
    // would leave the records there, and a full channel would then stay full for good: the
    // channels are looked at on every tick as well.
    ReadQuoteRecords();
    ReadFloatQuotes();
    ++m_tickCount;
    if (static_cast<unsigned long long>(m_tickCount) * kTimerMs > m_statusPeriodMs) {
        ::PostThreadMessageA(m_nThreadID, m_mainToServerMessage, server_messages::kStatusFrame, 0);
        m_tickCount = 0;
    }
}

void CRealTimeServerSocketThread::OnMainThreadMessage(WPARAM wParam, LPARAM lParam)
{
    switch (wParam) {
    case server_messages::kStatusFrame:
        CRealTimeFrame::StampTime(m_statusFrame.data(), m_statusFrame.size(), CRealTimeFrame::CurrentTime());
        m_serverSocket.SendToAllClients(m_statusFrame.data(), static_cast<int>(m_statusFrame.size()), TRUE);
        break;
    case server_messages::kEndNow: ::PostQuitMessage(0); break;
    case server_messages::kMainWindow: {
        const HWND window = reinterpret_cast<HWND>(lParam);
        if (IsWindowOfThisProcess(window)) {
            m_mainWindow = window;
        }
        break;
    }
    case server_messages::kQuoteRecords: ReadQuoteRecords(); break;
    case server_messages::kCloseAndEnd:
        WriteClientLogs();
        CloseServer();
        ::PostQuitMessage(0);
        break;
    case server_messages::kFloatQuotes: ReadFloatQuotes(); break;
    default: break;
    }
}

void CRealTimeServerSocketThread::ReadQuoteRecords()
{
    std::vector<CTradeDataRecordDword>* records = nullptr;
    if (m_quoteReader.ReadAllRecords(&records) == 0 || records == nullptr) {
        return;
    }
    // The array holds records, so a held mutex gives a count above 0.
    const int count = m_quoteReader.LockRecords();
    if (count <= 0) {
        return;
    }
    CHeldChannelRecords<CMemoryCommunicationControl<CTradeDataRecordDword>> held(m_quoteReader);
    CRealTimeClientLog* log = IsTracingDetails() ? &m_clientLog : nullptr;
    for (int i = 0; i < count; ++i) {
        if (static_cast<std::size_t>(i) >= records->size()) {
            m_errorLog.Append("Reading data from main thread error");
            return;
        }
        m_broadcaster.BroadcastQuote((*records)[static_cast<std::size_t>(i)], *this, log);
    }
    held.Consumed();
}

void CRealTimeServerSocketThread::ReadFloatQuotes()
{
    std::vector<MYGENERALFLOAT>* quotes = nullptr;
    if (m_floatReader.ReadAllRecords(&quotes) == 0 || quotes == nullptr) {
        return;
    }
    const int count = m_floatReader.LockRecords();
    if (count <= 0) {
        return;
    }
    CHeldChannelRecords<CMemoryCommunicationControl<MYGENERALFLOAT>> held(m_floatReader);
    for (int i = 0; i < count; ++i) {
        if (static_cast<std::size_t>(i) >= quotes->size()) {
            m_errorLog.Append("Reading data from main thread error");
            return;
        }
        SendQuoteToClient((*quotes)[static_cast<std::size_t>(i)]);
    }
    held.Consumed();
}

void CRealTimeServerSocketThread::SendToAllClients(std::uint8_t* message, std::size_t length)
{
    m_serverSocket.SendToAllClients(message, static_cast<int>(length), TRUE);
}

void CRealTimeServerSocketThread::BroadcastQuote(CTradeDataRecordDword& record)
{
    m_broadcaster.BroadcastQuote(record, *this, IsTracingDetails() ? &m_clientLog : nullptr);
}

void CRealTimeServerSocketThread::SendQuoteToClient(MYGENERALFLOAT& element)
{
    const auto socket = static_cast<SOCKET>(element.clientSocket);
    for (CRealTimeQuoteFrame::Frame& frame : CRealTimeQuoteFrame::Build(element, CRealTimeFrame::CurrentTime())) {
        m_serverSocket.SendToClient(socket, frame.bytes.data(), static_cast<int>(frame.bytes.size()), TRUE,
                                    frame.forced ? TRUE : FALSE);
    }
}

void CRealTimeServerSocketThread::SendStatusFrameTo(SOCKET socket)
{
    CRealTimeFrame::StampTime(m_statusFrame.data(), m_statusFrame.size(), CRealTimeFrame::CurrentTime());
    m_serverSocket.SendToClient(socket, m_statusFrame.data(), static_cast<int>(m_statusFrame.size()), TRUE, TRUE);
}

void CRealTimeServerSocketThread::CopyAuthorisation(CDodureDataSocket& client)
{
    const CRealTimeClientState& state = client.m_realTimeState;
    client.m_clientName = state.GetName();
    client.m_authorised = state.IsAuthorised() ? 1 : 0;
    client.m_quiet = state.IsQuiet() ? 1 : 0;
    client.m_getClient = state.IsGetClient() ? 1 : 0;
}

void CRealTimeServerSocketThread::GlueData(const std::uint8_t* data, int length, SOCKET socket)
{
    CDodureDataSocket* client = m_serverSocket.FindClient(socket);
    if (client == nullptr || data == nullptr || length <= 0 || client->m_dropped) {
        return;
    }
    CRealTimeClientSinkAdapter sink(*this, *client);
    m_parser.GlueData(client->m_realTimeState, data, static_cast<std::size_t>(length), sink);
    CopyAuthorisation(*client);
    if (client->m_realTimeState.IsToBeDropped()) {
        if (IsTracing()) {
            LogTrace("CRealTimeServerSocketThread", "GlueData", client->m_realTimeState.GetDropReason().c_str());
        }
        client->Drop();
    }
    client->ClearReceiveBuffer();
}

void CRealTimeServerSocketThread::ParseClientData(const std::uint8_t* data, int length, SOCKET socket)
{
    GlueData(data, length, socket);
}

void CRealTimeServerSocketThread::OnClientSocketMessage(WPARAM wParam, LPARAM lParam)
{
    m_serverSocket.OnClientMessage(wParam, static_cast<SOCKET>(lParam),
                                   [this](const std::uint8_t* data, int length, SOCKET handle) {
                                       GlueData(data, length, handle);
                                   });
}

void CRealTimeServerSocketThread::CloseServer()
{
    CMutexLock lock(m_mutex, kCloseWaitMs);
    if (!lock.IsLocked()) {
        LogTrace(kRealTimeQuoriant, "CloseServer", "Server thread. Feed control mutex bloked!");
    }
    m_quoteReader.CloseArray();
    m_serverSocket.CloseAllClients();
    m_serverSocket.Close();
}

void CRealTimeServerSocketThread::WriteClientLogs()
{
    if (m_options.m_ruvSysTrace == 0 || m_options.m_sysLogLevel <= 1 || m_clientLog.IsEmpty()) {
        return;
    }
    m_clientLog.Write(COleDateTime::Now());
}
