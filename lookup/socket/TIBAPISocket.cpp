#include "lookup/socket/TIBAPISocket.h"

#include "framework/afx/MessageBox.h"
#include "framework/vcl/Exception.h"
#include "lookup/socket/TIbByteSource.h"
#include "lookup/socket/TIbMessageReader.h"

namespace {

// Reads the connection byte by byte without blocking in recv: a blocked recv is not woken by
// shutdown from another thread everywhere (not under Wine), so the wait for a byte is a select
// of short slices that gives up when the thread is told to stop, or when the peer has sent
// nothing for kReadTimeoutMs. Bytes already counted as arrived are read without a wait.
class SocketByteSource : public TIbByteSource {
public:
    SocketByteSource(SOCKET s, const TThread& thread) : FSocket(s), FThread(thread) {}

    bool ReadByte(char& c) override
    {
        if (FArrived == 0 && !WaitForBytes()) {
            return false;
        }
        if (recv(FSocket, &c, 1, 0) != 1) {
            return false;
        }
        --FArrived;
        return true;
    }

private:
    static constexpr int kSliceMs = 100;

    bool WaitForBytes()
    {
        const ULONGLONG start = GetTickCount64();
        const ULONGLONG limit = TIBAPISocket::kReadTimeoutMs;
        while (!FThread.Terminated() && GetTickCount64() - start < limit) {
            fd_set readable;
            FD_ZERO(&readable);
            FD_SET(FSocket, &readable);
            timeval wait = {0, kSliceMs * 1000};
            const int ready = select(0, &readable, nullptr, nullptr, &wait);
            if (ready < 0) {
                return false;
            }
            if (ready > 0) {
                u_long available = 0;
                ioctlsocket(FSocket, FIONREAD, &available);
                // Readable with nothing to read: the peer closed; recv says so.
                FArrived = available > 0 ? available : 1;
                return true;
            }
        }
        return false;
    }

    SOCKET FSocket;
    const TThread& FThread;
    u_long FArrived = 0;
};

// Closes the connection's socket however the connection ends.
class SocketGuard {
public:
    SocketGuard(std::atomic<SOCKET>& slot, SOCKET s) : FSlot(slot) { FSlot = s; }
    ~SocketGuard()
    {
        const SOCKET s = FSlot.exchange(INVALID_SOCKET);
        if (s != INVALID_SOCKET) {
            closesocket(s);
        }
    }

private:
    std::atomic<SOCKET>& FSlot;
};

}  // namespace

TIBAPISocket::TIBAPISocket(bool createSuspended, const std::string& cacheFolder)
    : TThread(true), FEngine(TIbSymbolCache(cacheFolder), [this](const std::string& text) { ShowMessage(text); })
{
    if (!createSuspended) {
        Resume();
    }
}

// However the program ends (an error after the start included), the thread is stopped
// before the engine, the socket slot and the rest it works on are gone.
TIBAPISocket::~TIBAPISocket()
{
    Stop();
}

void TIBAPISocket::SetPeer(const std::string& ipAddress, std::uint16_t port)
{
    FIPAddress = ipAddress;
    FPort = port;
}

bool TIBAPISocket::Stop(DWORD timeoutMs)
{
    Terminate();
    const SOCKET s = FSocket.load();
    if (s != INVALID_SOCKET) {
        shutdown(s, SD_BOTH);
    }
    return WaitFor(timeoutMs);
}

void TIBAPISocket::Execute()
{
    while (!Terminated()) {
        try {
            RunConnection();
        } catch (const Exception& e) {
            WriteLog(e.Message());
            WaitBeforeRetry(1);  // a peer that keeps sending garbage is not hammered
        } catch (const std::exception& e) {
            WriteLog(e.what());
            WaitBeforeRetry(1);
        }
    }
}

bool TIBAPISocket::WaitBeforeRetry(int seconds)
{
    for (int i = 0; i < seconds * 10 && !Terminated(); ++i) {
        Sleep(100);
    }
    return !Terminated();
}

void TIBAPISocket::RunConnection()
{
    FDoReconnect = 0;
    FConnectStatus = csNotConnected;
    const SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (s == INVALID_SOCKET) {
        WaitBeforeRetry(1);
        return;
    }
    SocketGuard guard(FSocket, s);
    FConnectStatus = csSocketMade;
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons(FPort);
    address.sin_addr.s_addr = inet_addr(FIPAddress.c_str());
    if (address.sin_addr.s_addr == INADDR_NONE) {
        Terminate();  // no address to try again with
    }
    if (connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        // The pending lookup stays for the TWS that comes up later: TWS takes longer to start than
        // the wait between two tries, and the user who chose meanwhile waits in the picker.
        FConnectStatus = csNotConnected;
        WaitBeforeRetry(10);
        return;
    }
    FConnectStatus = csConnected;
    // A lookup whose request went out on a connection that dropped (or failed to send) before
    // TWS answered it is asked of this one.
    FEngine.RequeueUnanswered();

    SocketByteSource source(s, *this);
    TIbMessageReader reader(source, 0, [this](const std::string& text) { ShowMessage(text); });
    SendBuffer(FEngine.Greeting());
    SendBuffer(FEngine.Handshake(reader));

    bool open = true;
    while (!Terminated() && open) {
        fd_set readable;
        fd_set failed;
        FD_ZERO(&readable);
        FD_ZERO(&failed);
        FD_SET(s, &readable);
        FD_SET(s, &failed);
        timeval wait = {0, 200000};
        const int ready = select(0, &readable, nullptr, &failed, &wait);
        if (ready == 0) {
            SendBuffer(FEngine.IdleTick(TIbLookupEngine::Clock::now()));
            continue;
        }
        if (ready < 0 || FD_ISSET(s, &failed)) {
            // A socket in error is not tried again: the thread ends here, unlike a peer that
            // closed, and the forms simply receive nothing more.
            Terminate();
            break;
        }
        u_long available = 0;
        do {
            ioctlsocket(s, FIONREAD, &available);
            if (available == 0) {
                shutdown(s, SD_BOTH);
                open = false;
                break;
            }
            if (const auto contract = FEngine.OnMessage(reader)) {
                Synchronize([] {});  // the main form's contract hook does nothing
            }
            ioctlsocket(s, FIONREAD, &available);
        } while (available > 3 && !Terminated());
    }
    ++FDoReconnect;
    if (!Terminated()) {
        ShowMessage("Connection to IB TWS has been lost");
    }
}

void TIBAPISocket::SendBuffer(const std::string& bytes)
{
    const SOCKET s = FSocket.load();
    std::size_t sent = 0;
    while (sent < bytes.size() && s != INVALID_SOCKET) {
        const int n = send(s, bytes.data() + sent, static_cast<int>(bytes.size() - sent), 0);
        if (n <= 0) {
            throw Exception("Write socket error");
        }
        sent += static_cast<std::size_t>(n);
    }
}

// Once the thread is told to stop, the user has closed the windows: a read that fails because
// Stop shut the socket, or a field cut short by it, is no news to anyone.
void TIBAPISocket::ShowMessage(const std::string& text) const
{
    if (!Terminated()) {
        AfxMessageBox(text);
    }
}

void TIBAPISocket::WriteLog(const std::string& text)
{
    // The trace writer is switched off; the text is kept for a debugger's eyes only.
    FLog = text;
}
