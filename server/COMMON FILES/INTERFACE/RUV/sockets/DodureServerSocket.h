#pragma once

#include "framework/afx/AsyncSocket.h"
#include "server/COMMON FILES/INTERFACE/RUV/sockets/ClientOutputQueue.h"
#include "server/feed/options/RegistryOptionsSet.h"

#include <winsock2.h>
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

class CDodureDataSocket;
class CListenSocket;
class CRealTimeServerSocketThread;
class CServerSocketThread;

// The listening socket of one server thread, with the list of its connected clients (those of
// the extra listener too) and the sends to them. Everything runs on the owning thread.
class CDodureServerSocket : public CAsyncSocket {
public:
    // Listeners accept local clients only: a client's only credential is a name it chooses.
    static constexpr const char* kListenAddress = "127.0.0.1";
    static constexpr long kListenEvents = FD_ACCEPT | FD_CONNECT | FD_CLOSE;
    static constexpr long kClientEvents = FD_READ | FD_WRITE | FD_OOB | FD_CLOSE;

    CDodureServerSocket();
    // Deletes every client still listed.
    ~CDodureServerSocket() override;

    // Creates the listening socket on the port (0: any free port) and listens.
    BOOL CreateListener(UINT port);
    // Opens the extra listener on a second port; its clients join this list. Always 1.
    BOOL CreateExtraListener(UINT port);

    // To one client: only when it is listed, authorised, and not quiet unless forced. With
    // `stamp` the frame's client word takes the client's send count; a "GET" client's quote
    // frames get their presence bits. The frame is changed in place.
    void SendToClient(SOCKET handle, std::uint8_t* frame, int length, BOOL stamp, BOOL force);
    // To every authorised client (quiet ones only when forced), each stamped with its count.
    void SendToAllClients(std::uint8_t* frame, int length, BOOL force);
    // To every authorised client, unchanged.
    void SendRawToAllClients(const std::uint8_t* frame, int length);
    // Sends what waits for each client; the owning thread calls it after each message it
    // handled, so a burst of messages leaves in one send per client.
    void FlushClients();
    // Closes every client and withdraws its authorisation; the list is kept.
    void CloseAllClients();

    CDodureDataSocket* FindClient(SOCKET handle) const;
    // The listed client of that connection; null once it has gone.
    CDodureDataSocket* FindClientByConnection(std::uint32_t connectionId) const;
    // A connection id not given before in this process (0 is never given).
    static std::uint32_t NextConnectionId();
    // Closes, deletes and unlists the client with that handle; false when none is listed.
    bool RemoveClient(SOCKET handle);
    // A message a client socket posted to the owning thread (server_messages::kClientToThread):
    // a closed client leaves the list; a client asking to be parsed again has its buffered
    // bytes handed to `parse`.
    void OnClientMessage(WPARAM code, SOCKET handle,
                         const std::function<void(const std::uint8_t* data, int length, SOCKET handle)>& parse);
    // The port the listener is bound to; 0 without a listener.
    UINT GetListenPort();

    CRegistryOptionsSet m_options;
    CRealTimeServerSocketThread* m_realTimeThread = nullptr;
    CServerSocketThread* m_historyThread = nullptr;
    DWORD m_ownerThreadId = 0;
    std::vector<CDodureDataSocket*> m_clients;
    CListenSocket* m_extraListener = nullptr;
    // Bytes a client may fall behind before it is dropped.
    std::size_t m_clientOutputCap = CClientOutputQueue::kDefaultCap;

protected:
    void OnAccept(int errorCode) override;
    void OnConnect(int errorCode) override;
    void OnClose(int errorCode) override;

private:
    friend class CListenSocket;

    // Accepts a waiting connection of `listener` into a new client of this list.
    void AcceptClient(CAsyncSocket& listener, const char* className, const char* connectedFormat);
    bool IsTracing() const;
};
