#include "framework/tws/TwsClientSession.h"

#include "framework/tws/TwsDecodeError.h"
#include "framework/tws/TwsMessageDecoder.h"
#include "framework/tws/TwsProtocol.h"

namespace {

// Clears a flag however the scope is left.
struct ClearOnExit {
    bool& flag;
    ~ClearOnExit() { flag = false; }
};

}  // namespace

CTwsClientSession::CTwsClientSession(EWrapper& wrapper) : m_wrapper(wrapper)
{
}

CTwsClientSession::~CTwsClientSession() = default;

bool CTwsClientSession::CheckCanConnect()
{
    if (m_state == State::disconnected) {
        return true;
    }
    m_wrapper.error(tws::NO_VALID_ID, tws::kErrorAlreadyConnected, "Already connected.");
    return false;
}

std::vector<std::uint8_t> CTwsClientSession::BeginHandshake()
{
    Close();
    m_state = State::handshaking;
    return CTwsHandshake::ClientHello(tws::kMinClientVersion, tws::kMaxClientVersion);
}

bool CTwsClientSession::Accept(const CTwsHandshake::Reply& reply, int clientId, std::string& reason)
{
    if (reply.serverVersion < tws::kMinClientVersion || reply.serverVersion > tws::kMaxClientVersion) {
        reason = "TWS answered version " + std::to_string(reply.serverVersion) + ", we speak " +
                 std::to_string(tws::kMinClientVersion) + " to " + std::to_string(tws::kMaxClientVersion);
        return false;
    }
    m_state = State::awaitingNextId;
    m_serverVersion = reply.serverVersion;
    m_connectionTime = reply.connectionTime;
    m_encoder = CTwsRequestEncoder(m_serverVersion);
    m_decoder = std::make_shared<CTwsMessageDecoder>(m_serverVersion, static_cast<EWrapper&>(*this));
    const std::vector<std::uint8_t> start = m_encoder.StartApi(clientId).GetFramed();
    m_outgoing.insert(m_outgoing.end(), start.begin(), start.end());
    return true;
}

void CTwsClientSession::FailConnect(const std::string& reason)
{
    Close();
    m_wrapper.error(tws::NO_VALID_ID, tws::kErrorConnectFail, "Couldn't connect to TWS: " + reason);
}

bool CTwsClientSession::CheckConnected(int id)
{
    if (IsConnected()) {
        return true;
    }
    m_wrapper.error(id, tws::kErrorNotConnected, "Not connected");
    return false;
}

void CTwsClientSession::Queue(int id, const CTwsFieldWriter& request)
{
    if (!request.IsClean()) {
        m_wrapper.error(id, tws::kErrorInvalidText,
                        "Request not sent: a text holds a character TWS does not take");
        return;
    }
    const std::vector<std::uint8_t> framed = request.GetFramed();
    // TWS may drop requests that come before it has handed out the next valid id. We wait for
    // that id only, not for the account list too: the order of the two is not fixed.
    std::vector<std::uint8_t>& queue = m_state == State::ready ? m_outgoing : m_held;
    queue.insert(queue.end(), framed.begin(), framed.end());
}

void CTwsClientSession::ReqMktData(TickerId tickerId, const Contract& contract, const std::string& genericTicks,
                                   bool snapshot)
{
    if (CheckConnected(tickerId)) {
        Queue(tickerId, m_encoder.ReqMktData(tickerId, contract, genericTicks, snapshot));
    }
}

void CTwsClientSession::CancelMktData(TickerId tickerId)
{
    if (CheckConnected(tickerId)) {
        Queue(tickerId, m_encoder.CancelMktData(tickerId));
    }
}

void CTwsClientSession::ReqContractDetails(int reqId, const Contract& contract)
{
    if (CheckConnected(reqId)) {
        Queue(reqId, m_encoder.ReqContractDetails(reqId, contract));
    }
}

void CTwsClientSession::ReqHistoricalData(TickerId tickerId, const Contract& contract, const std::string& endDateTime,
                                          const std::string& durationStr, const std::string& barSizeSetting,
                                          const std::string& whatToShow, int useRTH, int formatDate)
{
    if (CheckConnected(tickerId)) {
        Queue(tickerId, m_encoder.ReqHistoricalData(tickerId, contract, endDateTime, durationStr, barSizeSetting,
                                                    whatToShow, useRTH, formatDate));
    }
}

void CTwsClientSession::CancelHistoricalData(TickerId tickerId)
{
    if (CheckConnected(tickerId)) {
        Queue(tickerId, m_encoder.CancelHistoricalData(tickerId));
    }
}

CTwsClientSession::ReceiveResult CTwsClientSession::Receive(const std::uint8_t* data, std::size_t size)
{
    if (!IsConnected()) {
        return ReceiveResult::ok;
    }
    m_frames.Append(data, size);
    // A callback that pumps window messages can bring more bytes while we read: they wait for
    // the loop below, so messages keep their order.
    if (m_receiving) {
        return ReceiveResult::ok;
    }
    m_receiving = true;
    const ClearOnExit clear{m_receiving};
    ReceiveResult result = ReceiveResult::ok;
    std::vector<std::uint8_t> body;
    while (IsConnected()) {
        const CTwsFrameReader::Result next = m_frames.Next(body);
        if (next == CTwsFrameReader::Result::badLength) {
            result = ReceiveResult::broken;
            break;
        }
        if (next == CTwsFrameReader::Result::none) {
            break;
        }
        // A callback may end this connection, or even open the next one: the rest of this
        // message is then dropped, and the loop goes on with whatever the new one has.
        m_receiveGeneration = m_generation;
        const std::shared_ptr<CTwsMessageDecoder> decoder = m_decoder;
        try {
            // Messages we do not read are dropped by their length.
            decoder->Decode(body.data(), body.size());
        } catch (const CTwsDecodeError&) {
            // A malformed message is dropped whole; its frame still tells where the next starts.
        }
    }
    return result;
}

void CTwsClientSession::ConsumeOutgoing(std::size_t count)
{
    m_outgoing.erase(m_outgoing.begin(), m_outgoing.begin() + static_cast<std::ptrdiff_t>(count));
}

void CTwsClientSession::Close()
{
    ++m_generation;
    m_state = State::disconnected;
    m_serverVersion = 0;
    m_connectionTime.clear();
    m_frames.Clear();
    m_outgoing.clear();
    m_held.clear();
}

void CTwsClientSession::ConnectionLost()
{
    if (m_state == State::disconnected) {
        return;
    }
    Close();
    m_wrapper.connectionClosed();
}

void CTwsClientSession::SocketError(const std::string& text, int lastError)
{
    if (m_state == State::disconnected) {
        return;
    }
    Close();
    m_wrapper.winError(text, lastError);
    m_wrapper.connectionClosed();
}

void CTwsClientSession::Broken()
{
    if (m_state == State::disconnected) {
        return;
    }
    const std::uint32_t length = m_frames.GetBadLength();
    Close();
    m_wrapper.error(tws::NO_VALID_ID, tws::kErrorBadLength,
                    "Bad message length " + std::to_string(length) + ": connection closed");
    m_wrapper.connectionClosed();
}

void CTwsClientSession::tickPrice(TickerId tickerId, TickType field, double price, int canAutoExecute)
{
    if (IsCurrent()) {
        m_wrapper.tickPrice(tickerId, field, price, canAutoExecute);
    }
}

void CTwsClientSession::tickSize(TickerId tickerId, TickType field, int size)
{
    if (IsCurrent()) {
        m_wrapper.tickSize(tickerId, field, size);
    }
}

void CTwsClientSession::error(int id, int errorCode, const std::string& errorString)
{
    if (IsCurrent()) {
        m_wrapper.error(id, errorCode, errorString);
    }
}

void CTwsClientSession::nextValidId(OrderId orderId)
{
    if (!IsCurrent()) {
        return;
    }
    if (m_state == State::awaitingNextId) {
        m_state = State::ready;
        m_outgoing.insert(m_outgoing.end(), m_held.begin(), m_held.end());
        m_held.clear();
    }
    m_wrapper.nextValidId(orderId);
}

void CTwsClientSession::managedAccounts(const std::string& accountsList)
{
    if (IsCurrent()) {
        m_wrapper.managedAccounts(accountsList);
    }
}

void CTwsClientSession::contractDetails(int reqId, const ContractDetails& contractDetails)
{
    if (IsCurrent()) {
        m_wrapper.contractDetails(reqId, contractDetails);
    }
}

void CTwsClientSession::contractDetailsEnd(int reqId)
{
    if (IsCurrent()) {
        m_wrapper.contractDetailsEnd(reqId);
    }
}

void CTwsClientSession::historicalData(TickerId reqId, const std::string& date, double open, double high, double low,
                                       double close, int volume, int barCount, double WAP, int hasGaps)
{
    if (IsCurrent()) {
        m_wrapper.historicalData(reqId, date, open, high, low, close, volume, barCount, WAP, hasGaps);
    }
}
