#pragma once

#include "framework/tws/EWrapper.h"
#include "framework/tws/TwsFrameReader.h"
#include "framework/tws/TwsHandshake.h"
#include "framework/tws/TwsRequestEncoder.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CTwsMessageDecoder;

// The decisions of one TWS client connection, apart from its socket: the connection state,
// our own errors (501, 502, 504, 507, 579), requests held until TWS gives the next valid id,
// the outgoing byte queue, and the reading of frames into callbacks.
//
// The socket edge drives it: BeginHandshake / Accept or FailConnect while connecting,
// Receive with every chunk read, GetOutgoing / ConsumeOutgoing to send, and Close,
// ConnectionLost, Broken or SocketError when the socket goes (it closes its socket first,
// so a callback may connect again at once).
class CTwsClientSession : private EWrapper {
public:
    enum class State { disconnected, handshaking, awaitingNextId, ready };
    enum class ReceiveResult { ok, broken };

    explicit CTwsClientSession(EWrapper& wrapper);
    ~CTwsClientSession() override;

    State GetState() const { return m_state; }
    // True from the server's handshake answer until the connection ends.
    bool IsConnected() const { return m_state == State::awaitingNextId || m_state == State::ready; }
    int GetServerVersion() const { return m_serverVersion; }
    const std::string& GetConnectionTime() const { return m_connectionTime; }

    // False, with error 501, while a connection is open or being opened.
    bool CheckCanConnect();
    // Starts a connection attempt; the bytes to send first.
    std::vector<std::uint8_t> BeginHandshake();
    // The server's answer. False, with the reason for FailConnect, when its version is outside
    // what we advertised.
    bool Accept(const CTwsHandshake::Reply& reply, int clientId, std::string& reason);
    // The attempt failed: error 502 with the reason, before the connect call returns.
    void FailConnect(const std::string& reason);

    void ReqMktData(TickerId tickerId, const Contract& contract, const std::string& genericTicks, bool snapshot);
    void CancelMktData(TickerId tickerId);
    void ReqContractDetails(int reqId, const Contract& contract);
    void ReqHistoricalData(TickerId tickerId, const Contract& contract, const std::string& endDateTime,
                           const std::string& durationStr, const std::string& barSizeSetting,
                           const std::string& whatToShow, int useRTH, int formatDate);
    void CancelHistoricalData(TickerId tickerId);
    // Requests that change nothing at TWS but are only valid on a connection (504 otherwise).
    bool CheckConnected(int id);

    // Bytes read from the socket. Callbacks run inside; bytes given while they run (a callback
    // that pumps messages) are read after the current message. broken: a frame length we
    // cannot trust; the edge closes its socket and calls Broken.
    ReceiveResult Receive(const std::uint8_t* data, std::size_t size);

    const std::vector<std::uint8_t>& GetOutgoing() const { return m_outgoing; }
    void ConsumeOutgoing(std::size_t count);

    // The connection ends by our own wish: no callback.
    void Close();
    // TWS closed the connection: connectionClosed.
    void ConnectionLost();
    // A socket call failed on an open connection: winError, then connectionClosed.
    void SocketError(const std::string& text, int lastError);
    // Receive returned broken: error 507, then connectionClosed.
    void Broken();

private:
    void Queue(int id, const CTwsFieldWriter& request);

    // EWrapper, as the decoder's target: forwards to the owner's wrapper, and releases the held
    // requests when the next valid id arrives.
    void tickPrice(TickerId tickerId, TickType field, double price, int canAutoExecute) override;
    void tickSize(TickerId tickerId, TickType field, int size) override;
    void error(int id, int errorCode, const std::string& errorString) override;
    void nextValidId(OrderId orderId) override;
    void managedAccounts(const std::string& accountsList) override;
    void contractDetails(int reqId, const ContractDetails& contractDetails) override;
    void contractDetailsEnd(int reqId) override;
    void historicalData(TickerId reqId, const std::string& date, double open, double high, double low, double close,
                        int volume, int barCount, double WAP, int hasGaps) override;
    // False once the connection that a running Receive reads has ended (a callback closed it).
    bool IsCurrent() const { return m_generation == m_receiveGeneration; }

    EWrapper& m_wrapper;
    State m_state = State::disconnected;
    int m_serverVersion = 0;
    std::string m_connectionTime;
    CTwsRequestEncoder m_encoder{0};
    // Shared, so a callback that connects again cannot free the decoder that is calling it.
    std::shared_ptr<CTwsMessageDecoder> m_decoder;
    CTwsFrameReader m_frames;
    std::vector<std::uint8_t> m_outgoing;
    std::vector<std::uint8_t> m_held;
    unsigned m_generation = 0;
    unsigned m_receiveGeneration = 0;
    bool m_receiving = false;
};
