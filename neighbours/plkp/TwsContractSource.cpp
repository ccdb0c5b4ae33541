#include "neighbours/plkp/TwsContractSource.h"

#include "framework/vcl/Exception.h"
#include "lookup/socket/TIbByteSource.h"
#include "lookup/socket/TIbLookupEngine.h"
#include "lookup/socket/TIbMessageReader.h"
#include "neighbours/plkp/LookupAnswer.h"

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

// Bytes from the socket in blocks, so the reader's byte-at-a-time reads stay cheap.
class BufferedSocketSource : public TIbByteSource {
public:
    explicit BufferedSocketSource(SOCKET s) : m_socket(s) {}
    bool ReadByte(char& c) override
    {
        if (m_pos == m_end) {
            const int n = recv(m_socket, m_buffer, sizeof m_buffer, 0);
            if (n <= 0) {
                return false;
            }
            m_pos = 0;
            m_end = n;
        }
        c = m_buffer[m_pos++];
        return true;
    }
    bool HasBuffered() const { return m_pos < m_end; }

private:
    SOCKET m_socket;
    char m_buffer[4096];
    int m_pos = 0;
    int m_end = 0;
};

class WinsockSession {
public:
    WinsockSession()
    {
        WSADATA data;
        m_started = WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }
    ~WinsockSession()
    {
        if (m_started) {
            WSACleanup();
        }
    }
    bool Started() const { return m_started; }

private:
    bool m_started = false;
};

class SocketHandle {
public:
    SocketHandle() : m_socket(socket(AF_INET, SOCK_STREAM, IPPROTO_TCP)) {}
    ~SocketHandle()
    {
        if (m_socket != INVALID_SOCKET) {
            closesocket(m_socket);
        }
    }
    SOCKET Get() const { return m_socket; }

private:
    SOCKET m_socket;
};

bool WaitReadable(SOCKET s, int milliseconds)
{
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(s, &readable);
    timeval wait = {milliseconds / 1000, (milliseconds % 1000) * 1000};
    return select(0, &readable, nullptr, nullptr, &wait) > 0;
}

bool Connect(SOCKET s, const std::string& host, std::uint16_t port)
{
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = inet_addr(host.c_str());
    if (address.sin_addr.s_addr == INADDR_NONE) {
        return false;
    }
    u_long nonBlocking = 1;
    ioctlsocket(s, FIONBIO, &nonBlocking);
    connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    fd_set writable;
    fd_set failed;
    FD_ZERO(&writable);
    FD_ZERO(&failed);
    FD_SET(s, &writable);
    FD_SET(s, &failed);
    timeval wait = {CTwsContractSource::kConnectTimeoutMs / 1000, 0};
    if (select(0, nullptr, &writable, &failed, &wait) <= 0 || FD_ISSET(s, &failed)) {
        return false;
    }
    int socketError = 0;
    int length = sizeof socketError;
    getsockopt(s, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&socketError), &length);
    u_long blocking = 0;
    ioctlsocket(s, FIONBIO, &blocking);
    const DWORD timeout = CTwsContractSource::kReadTimeoutMs;
    setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&timeout), sizeof timeout);
    return socketError == 0;
}

void Send(SOCKET s, const std::string& bytes)
{
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const int n = send(s, bytes.data() + sent, static_cast<int>(bytes.size() - sent), 0);
        if (n <= 0) {
            throw Exception("Write socket error");
        }
        sent += static_cast<std::size_t>(n);
    }
}

// Reads messages until TWS has been quiet for a while after answering, or never answered.
void ReadAnswers(SOCKET s, BufferedSocketSource& source, TIbLookupEngine& engine, TIbMessageReader& reader,
                 std::vector<TIbContract>& contracts)
{
    int wait = CTwsContractSource::kFirstAnswerMs;
    while (source.HasBuffered() || WaitReadable(s, wait)) {
        if (const auto contract = engine.OnMessage(reader)) {
            CLookupAnswer::Add(contracts, *contract);
        }
        wait = CTwsContractSource::kQuietMs;
    }
}

}  // namespace

bool CTwsContractSource::Lookup(const std::string& host, std::uint16_t port, const std::string& symbol,
                                std::vector<TIbContract>& contracts, std::string& error) const
{
    const std::string unreachable = "Unable to connect to IB TWS at " + host + ":" + std::to_string(port);
    WinsockSession winsock;
    SocketHandle handle;
    if (!winsock.Started() || handle.Get() == INVALID_SOCKET || !Connect(handle.Get(), host, port)) {
        error = unreachable;
        return false;
    }
    const SOCKET s = handle.Get();
    TIbSymbolCache cache(m_cacheFolder);
    cache.CreateFolder();
    TIbLookupEngine engine(cache, nullptr);
    BufferedSocketSource source(s);
    TIbMessageReader reader(source, 0, nullptr);
    try {
        Send(s, engine.Greeting());
        Send(s, engine.Handshake(reader));
        for (const std::string& secType : CLookupAnswer::SecurityTypes()) {
            engine.SymbolLookup(symbol, secType);
            const std::string request = engine.IdleTick(TIbLookupEngine::Clock::now());
            if (request.empty()) {
                // Served from the cache: the contracts are in the engine's list already.
                for (const TIbContract& contract : engine.Lock()) {
                    CLookupAnswer::Add(contracts, contract);
                }
                engine.UnLock();
            }
            Send(s, request);
        }
        ReadAnswers(s, source, engine, reader, contracts);
    } catch (const std::exception&) {
        // Garbage or a cut connection: what was read before stays usable.
        if (contracts.empty()) {
            error = "Connection to IB TWS has been lost";
            return false;
        }
    }
    CLookupAnswer::Order(contracts);
    return true;
}
