#pragma once

#include "framework/afx/AsyncSocket.h"
#include "server/COMMON FILES/INTERFACE/RUV/sockets/ClientOutputQueue.h"
#include "server/COMMON FILES/INTERFACE/RUV/sockets/DodureClient.h"
#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeClientState.h"
#include "server/feed/options/OptionValues.h"

#include <winsock2.h>
#include <windows.h>

#include <cstdint>

class CRealTimeServerSocketThread;
class CServerSocketThread;

// One connected charting client, owned by the thread that accepted it; all its notifications
// arrive on that thread. Received bytes go to the owning server thread. Sends never block:
// frames wait whole in the client's own queue until Flush (the owner flushes after each message
// it handles, the client itself after each receive), and what the socket does not take then
// leaves on the next write notification, so a slow client holds up nobody. A client whose
// queue passes its cap is dropped.
class CDodureDataSocket : public CAsyncSocket, public CDodureClient, private IClientByteSink {
public:
    explicit CDodureDataSocket(std::size_t outputCap = CClientOutputQueue::kDefaultCap);
    ~CDodureDataSocket() override;

    int Receive(void* buffer, int length, int flags = 0) override;
    // Counts the send, then queues the whole frame behind what still waits. SOCKET_ERROR when
    // the client has fallen too far behind or is on its way out; it is then dropped.
    int Send(const void* buffer, int length, int flags = 0) override;
    // Sends what waits, as far as the socket takes it now.
    void Flush();

    // Zeroes the receive buffer once its bytes are parsed; nothing is left to parse again.
    void ClearReceiveBuffer();
    // Tells the owner thread, once, that this client is to be removed; sends stop at once and
    // whatever the client had pending is freed.
    void Drop();

    std::size_t GetPendingOutput() const { return m_output.GetPending(); }

    COptionValues m_options;
    CRealTimeServerSocketThread* m_realTimeThread = nullptr;
    CServerSocketThread* m_historyThread = nullptr;
    UINT m_closeNotice;
    DWORD m_ownerThreadId = 0;
    // Given at accept and never given again within the run: results name their client by it.
    std::uint32_t m_connectionId = 0;
    int m_received = 0;
    std::uint8_t m_receiveBuffer[kReceiveBufferSize];
    // The real-time protocol's view of this client (its reassembly and authorisation); the
    // real-time thread copies the flags into this object's after each receive.
    CRealTimeClientState m_realTimeState;

protected:
    void OnReceive(int errorCode) override;
    void OnSend(int errorCode) override;
    void OnConnect(int errorCode) override;
    void OnClose(int errorCode) override;

private:
    int SendSome(const std::uint8_t* data, int length) override;
    bool IsTracing() const;

    CRITICAL_SECTION m_lock;
    CClientOutputQueue m_output;
    bool m_closeNoticePosted = false;
};
