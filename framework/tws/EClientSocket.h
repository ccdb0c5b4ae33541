#pragma once

#include "framework/tws/CommonDefs.h"
#include "framework/tws/Contract.h"
#include "framework/tws/EWrapper.h"
#include "framework/tws/TwsClientSession.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CTwsSocket;

// Our TWS client: one connection to TWS (or IB Gateway) on the framed protocol, versions 100
// to 176. Every call and every callback happens on the thread that owns the object (it must
// run a message loop): errors 501, 502 and 504 from inside the calls, everything else from the
// socket's notifications.
//
// eConnect waits for TWS's handshake answer (at most the connect timeout), so a failed connect
// has reported 502 through error before it returns, and no other callback runs inside it.
// Requests made before TWS gives the next valid id are held and sent then. When the
// connection ends without eDisconnect, connectionClosed is called.
class EClientSocket {
public:
    // wrapper must outlive the client.
    explicit EClientSocket(EWrapper* wrapper);
    virtual ~EClientSocket();
    EClientSocket(const EClientSocket&) = delete;
    EClientSocket& operator=(const EClientSocket&) = delete;

    bool eConnect(const char* host, unsigned int port, int clientId = 0);
    // Sends the requests still held and waits up to half a second for TWS to close its side,
    // so the last ones (the cancels of a stop) reach it.
    void eDisconnect();
    bool isConnected() const;
    // 0 while not connected.
    int serverVersion() const;
    std::string TwsConnectionTime() const;

    void reqMktData(TickerId id, const Contract& contract, const std::string& genericTicks, bool snapshot);
    void cancelMktData(TickerId id);
    void reqContractDetails(int reqId, const Contract& contract);
    void reqHistoricalData(TickerId id, const Contract& contract, const std::string& endDateTime,
                           const std::string& durationStr, const std::string& barSizeSetting,
                           const std::string& whatToShow, int useRTH, int formatDate);
    void cancelHistoricalData(TickerId id);
    // TWS's own log level. Not sent: our wire reference does not confirm the message's form,
    // and an unknown message could make TWS drop the connection. 504 while not connected.
    void setServerLogLevel(int level);

    // The longest eConnect waits for the connection and TWS's answer.
    static constexpr unsigned kDefaultConnectTimeoutMs = 10000;
    void setConnectTimeout(unsigned milliseconds) { m_connectTimeoutMs = milliseconds; }

private:
    friend class CTwsSocket;

    // The blocking part of eConnect: connect, send the session's hello, read the answer frame.
    bool OpenAndGreet(const char* host, unsigned int port, const std::vector<std::uint8_t>& hello,
                      CTwsHandshake::Reply& reply, std::string& reason);
    bool WaitUntil(bool forWrite, std::uint64_t deadline, std::string& reason);
    bool SendBlocking(const std::vector<std::uint8_t>& bytes, std::uint64_t deadline, std::string& reason);
    bool SendStartApi(std::string& reason);
    bool ReceiveExactly(std::vector<std::uint8_t>& bytes, std::size_t count, std::uint64_t deadline,
                        std::string& reason);
    // Sends what is left, ends our side and waits (briefly) for TWS to end its own.
    void CloseGracefully();

    void OnSocketReceive(int errorCode);
    void OnSocketSend(int errorCode);
    void OnSocketClose(int errorCode);
    // Reads what is there, at most `maxReads` chunks; false when this connection ended on the
    // way (reported), or a callback ended it or opened another.
    bool ReadAvailable(std::size_t maxReads);
    void Flush();
    void SocketFailed(const char* what, int errorCode);

    CTwsClientSession m_session;
    std::unique_ptr<CTwsSocket> m_socket;
    std::vector<std::uint8_t> m_buffer;
    unsigned m_connectTimeoutMs = kDefaultConnectTimeoutMs;
    unsigned m_connection = 0;  // counts eConnect calls, so a notification knows its connection
};
