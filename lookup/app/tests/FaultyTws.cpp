#include "lookup/app/tests/FaultyTws.h"

namespace {

std::string Fields(std::initializer_list<const char*> fields)
{
    std::string bytes;
    for (const char* field : fields) {
        bytes += field;
        bytes += '\0';
    }
    return bytes;
}

// Server version 176 and its connection time.
const std::string kHandshakeAnswer = Fields({"176", "20261215 10:00:00 EST"});
// A server version that is no number.
const std::string kRejectingAnswer = Fields({"abc"});
// One AAPL stock, as a TWS that works describes it.
const std::string kGoodContract = Fields({"10", "1", "AAPL", "STK", "", "0", "", "ISLAND", "USD", "AAPL", "NMS", "NMS",
                                          "265599", "0.01", "", "LMT", "ISLAND"});
// Contract data: version, symbol, type, expiry, strike (empty), right, exchange, currency,
// local symbol, market name, trading class, contract id, minimum tick ("n/a"), multiplier,
// order types, valid exchanges.
const std::string kBadContract = Fields({"10", "1", "AAPL", "STK", "", "", "", "SMART", "USD", "AAPL", "NMS", "NMS",
                                         "265598", "n/a", "", "LMT", "SMART,ISLAND"});
// The start of a contract-details request ("9", version "2") after the previous field's end.
const std::string kRequestStart("\0" "9\0" "2\0", 5);

}  // namespace

CFaultyTws::CFaultyTws(Mode mode) : m_mode(mode)
{
    WSADATA wsa;
    ::WSAStartup(MAKEWORD(2, 2), &wsa);
    m_listener = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(m_listener, 4);
    int length = sizeof address;
    ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { Serve(); });
}

CFaultyTws::~CFaultyTws()
{
    m_stop = true;
    m_thread.join();
    ::closesocket(m_listener);
    ::WSACleanup();
}

bool CFaultyTws::Readable(SOCKET s) const
{
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(s, &readable);
    timeval wait = {0, 100000};
    return ::select(0, &readable, nullptr, nullptr, &wait) > 0;
}

void CFaultyTws::Serve()
{
    while (!m_stop) {
        if (!Readable(m_listener)) {
            continue;
        }
        const SOCKET client = ::accept(m_listener, nullptr, nullptr);
        if (client != INVALID_SOCKET) {
            ++m_accepted;
            if (m_mode != Mode::Rejecting || !m_rejecting) {
                ServeClient(client);
            }
            ::closesocket(client);
        }
    }
}

void CFaultyTws::ServeClient(SOCKET client)
{
    // Whether this connection is rejected is settled as it opens.
    const bool rejecting = m_mode == Mode::BadVersion && m_rejecting;
    const std::string& handshake = rejecting ? kRejectingAnswer : kHandshakeAnswer;
    const std::string& contract = m_mode == Mode::BadNumbers ? kBadContract : kGoodContract;
    std::string received;
    bool answered = false;
    std::size_t searched = 0;
    while (!m_stop) {
        if (!Readable(client)) {
            continue;
        }
        char buffer[512];
        const int n = ::recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) {
            return;
        }
        received.append(buffer, static_cast<std::size_t>(n));
        if (received.find('\0') == std::string::npos) {
            continue;
        }
        m_greeted = true;
        if (m_mode == Mode::Silent) {
            continue;
        }
        if (!answered) {
            ::send(client, handshake.data(), static_cast<int>(handshake.size()), 0);
            answered = true;
        }
        for (std::size_t at; (at = received.find(kRequestStart, searched)) != std::string::npos;) {
            searched = at + kRequestStart.size();
            ++m_requests;
            ::send(client, contract.data(), static_cast<int>(contract.size()), 0);
        }
    }
}
