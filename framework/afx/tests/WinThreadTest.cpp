#include "framework/afx/WinThread.h"

#include "framework/afx/AsyncSocket.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace {

// Generous bound that only keeps a broken build from hanging; never a timing assertion.
constexpr DWORD kBoundMs = 20000;

const UINT kWorkMessage = CWinThread::RegisterThreadMessage("AFXTHREADTEST_WORK");
const UINT kStopMessage = CWinThread::RegisterThreadMessage("AFXTHREADTEST_STOP");

// What a test thread did, kept outside the thread object, which deletes itself at the end.
struct Probe {
    std::mutex lock;
    std::condition_variable changed;
    std::vector<std::pair<WPARAM, DWORD>> work;  // wParam of each work message, thread it ran on
    DWORD initThread = 0;
    DWORD exitThread = 0;
    int initPriority = 0;
    int timerProcTicks = 0;
    int timerMessageTicks = 0;
    DWORD timerThread = 0;
    bool destroyed = false;

    template <typename Condition>
    bool WaitUntil(Condition condition)
    {
        std::unique_lock<std::mutex> guard(lock);
        return changed.wait_for(guard, std::chrono::milliseconds(kBoundMs), condition);
    }

    template <typename Change>
    void Note(Change change)
    {
        std::lock_guard<std::mutex> guard(lock);
        change();
        changed.notify_all();
    }
};

// The timer procedure runs without an object, as the servers' do: it finds its probe here.
std::atomic<Probe*> g_timerProbe{nullptr};

void CALLBACK CountTick(HWND, UINT, UINT_PTR, DWORD)
{
    Probe* probe = g_timerProbe.load();
    probe->Note([probe] {
        ++probe->timerProcTicks;
        probe->timerThread = ::GetCurrentThreadId();
    });
}

class ProbeThread : public CWinThread {
public:
    explicit ProbeThread(Probe& probe, bool initSucceeds = true, bool withTimers = false)
        : m_probe(probe), m_initSucceeds(initSucceeds), m_withTimers(withTimers)
    {
    }
    ~ProbeThread() override
    {
        m_probe.Note([this] { m_probe.destroyed = true; });
    }

    BOOL InitInstance() override
    {
        m_probe.Note([this] {
            m_probe.initThread = ::GetCurrentThreadId();
            m_probe.initPriority = ::GetThreadPriority(::GetCurrentThread());
        });
        if (m_withTimers) {
            EXPECT_NE(0u, SetTimer(10, &CountTick));
            m_plainTimer = SetTimer(10);
            EXPECT_NE(0u, m_plainTimer);
        }
        return m_initSucceeds ? TRUE : FALSE;
    }

    int ExitInstance() override
    {
        m_probe.Note([this] { m_probe.exitThread = ::GetCurrentThreadId(); });
        return CWinThread::ExitInstance() + 100;
    }

    BOOL OnThreadMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kWorkMessage) {
            m_probe.Note([&] { m_probe.work.emplace_back(wParam, ::GetCurrentThreadId()); });
            return TRUE;
        }
        if (message == kStopMessage) {
            ::PostQuitMessage(static_cast<int>(wParam));
            return TRUE;
        }
        if (message == WM_TIMER && wParam == m_plainTimer) {
            m_probe.Note([this] { ++m_probe.timerMessageTicks; });
            return TRUE;
        }
        return FALSE;
    }

private:
    Probe& m_probe;
    bool m_initSucceeds;
    bool m_withTimers;
    UINT_PTR m_plainTimer = 0;
};

TEST(WinThreadTest, RegisteredMessageIdsAreSharedByName)
{
    EXPECT_GE(kWorkMessage, 0xC000u);
    EXPECT_NE(kWorkMessage, kStopMessage);
    EXPECT_EQ(kWorkMessage, CWinThread::RegisterThreadMessage("AFXTHREADTEST_WORK"));
}

TEST(WinThreadTest, ThreadMessagesArriveInOrderOnTheThreadAndTheEndIsOrderly)
{
    Probe probe;
    CThreadHandle thread = (new ProbeThread(probe))->CreateThread(THREAD_PRIORITY_BELOW_NORMAL);
    ASSERT_TRUE(thread.IsValid());
    // The queue exists when CreateThread returns: no post needs a retry.
    for (WPARAM i = 0; i < 1000; ++i) {
        ASSERT_TRUE(thread.PostThreadMessage(kWorkMessage, i, 0)) << i;
    }
    ASSERT_TRUE(thread.PostThreadMessage(kStopMessage, 7, 0));
    ASSERT_TRUE(thread.Wait(kBoundMs));

    DWORD exitCode = 0;
    ASSERT_TRUE(thread.GetExitCode(exitCode));
    EXPECT_EQ(107u, exitCode);  // ExitInstance's result, from the quit code
    std::lock_guard<std::mutex> guard(probe.lock);
    ASSERT_EQ(1000u, probe.work.size());
    for (size_t i = 0; i < probe.work.size(); ++i) {
        EXPECT_EQ(i, probe.work[i].first);
        EXPECT_EQ(thread.GetThreadId(), probe.work[i].second);
    }
    EXPECT_EQ(thread.GetThreadId(), probe.initThread);
    EXPECT_EQ(thread.GetThreadId(), probe.exitThread);
    EXPECT_EQ(THREAD_PRIORITY_BELOW_NORMAL, probe.initPriority);
    EXPECT_TRUE(probe.destroyed);
}

TEST(WinThreadTest, PostsToAnEndedThreadFail)
{
    Probe probe;
    CThreadHandle thread = (new ProbeThread(probe))->CreateThread();
    ASSERT_TRUE(thread.PostThreadMessage(WM_QUIT, 0, 0));
    ASSERT_TRUE(thread.Wait(kBoundMs));
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_FALSE(thread.PostThreadMessage(kWorkMessage, 1, 0));
    // Also through the bare id, as code that only keeps the id posts: the held handle keeps the
    // id from going to another thread, and the ended thread has no queue.
    EXPECT_FALSE(::PostThreadMessageA(thread.GetThreadId(), kWorkMessage, 2, 0));
    std::lock_guard<std::mutex> guard(probe.lock);
    EXPECT_TRUE(probe.work.empty());
    EXPECT_EQ(thread.GetThreadId(), probe.exitThread);
}

TEST(WinThreadTest, FailedInitInstanceEndsTheThreadAfterExitInstance)
{
    Probe probe;
    CThreadHandle thread = (new ProbeThread(probe, /*initSucceeds=*/false))->CreateThread();
    ASSERT_TRUE(thread.IsValid());
    ASSERT_TRUE(thread.Wait(kBoundMs));
    DWORD exitCode = 0;
    ASSERT_TRUE(thread.GetExitCode(exitCode));
    EXPECT_EQ(100u, exitCode);
    EXPECT_FALSE(thread.PostThreadMessage(kWorkMessage, 1, 0));
    std::lock_guard<std::mutex> guard(probe.lock);
    EXPECT_EQ(thread.GetThreadId(), probe.exitThread);
    EXPECT_TRUE(probe.destroyed);
}

TEST(WinThreadTest, ThreadTimersTickOnTheirThread)
{
    Probe probe;
    g_timerProbe = &probe;
    CThreadHandle thread = (new ProbeThread(probe, true, /*withTimers=*/true))->CreateThread();
    ASSERT_TRUE(probe.WaitUntil([&] { return probe.timerProcTicks >= 3 && probe.timerMessageTicks >= 3; }));
    ASSERT_TRUE(thread.PostThreadMessage(kStopMessage, 0, 0));
    ASSERT_TRUE(thread.Wait(kBoundMs));
    std::lock_guard<std::mutex> guard(probe.lock);
    EXPECT_EQ(thread.GetThreadId(), probe.timerThread);
    g_timerProbe = nullptr;
}

TEST(WinThreadTest, TimerIsRefusedOffItsThread)
{
    Probe probe;
    ProbeThread notStarted(probe);
    notStarted.m_bAutoDelete = FALSE;
    EXPECT_EQ(0u, notStarted.SetTimer(10));
    CThreadHandle thread = notStarted.CreateThread();
    EXPECT_EQ(0u, notStarted.SetTimer(10));  // this is the creator's thread, not the timer's
    ASSERT_TRUE(thread.PostThreadMessage(WM_QUIT, 0, 0));
    ASSERT_TRUE(thread.Wait(kBoundMs));
}

// A thread that reports to a window of its creator with SendMessage while it ends.
class ReportingThread : public CWinThread {
public:
    explicit ReportingThread(HWND report) : m_report(report) {}
    int ExitInstance() override
    {
        ::SendMessageA(m_report, WM_USER + 5, 0, 0);
        return CWinThread::ExitInstance();
    }

private:
    HWND m_report;
};

std::atomic<int> g_reportsSeen{0};

LRESULT CALLBACK ReportWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_USER + 5) {
        ++g_reportsSeen;
        return 0;
    }
    return ::DefWindowProcA(hWnd, message, wParam, lParam);
}

TEST(WinThreadTest, WaitHandlesWhatTheEndingThreadSendsToTheWaiter)
{
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = &ReportWindowProc;
    windowClass.hInstance = ::GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "AfxThreadTestReport";
    ::RegisterClassA(&windowClass);
    HWND report = ::CreateWindowExA(0, "AfxThreadTestReport", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                    ::GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(nullptr, report);

    g_reportsSeen = 0;
    CThreadHandle thread = (new ReportingThread(report))->CreateThread();
    ASSERT_TRUE(thread.PostThreadMessage(WM_QUIT, 0, 0));
    EXPECT_TRUE(thread.Wait(kBoundMs));
    EXPECT_EQ(1, g_reportsSeen.load());
    ::DestroyWindow(report);
}

// A server thread as the servers are: its listener is made in InitInstance, its clients are
// accepted and served from its loop, and all of it is closed when it ends.
class EchoServerThread : public CWinThread {
public:
    struct Seen {
        std::atomic<UINT> port{0};
        std::atomic<DWORD> acceptThread{0};
        std::atomic<DWORD> receiveThread{0};
    };

    explicit EchoServerThread(Seen& seen) : m_seen(seen), m_listener(*this) {}

    BOOL InitInstance() override
    {
        std::string address;
        UINT port = 0;
        if (!m_listener.Create(0, SOCK_STREAM, FD_ACCEPT | FD_CLOSE, "127.0.0.1") || !m_listener.Listen() ||
            !m_listener.GetSockName(address, port)) {
            return FALSE;
        }
        m_seen.port = port;
        return TRUE;
    }

    int ExitInstance() override
    {
        m_clients.clear();
        m_listener.Close();
        return CWinThread::ExitInstance();
    }

private:
    class Client : public CAsyncSocket {
    public:
        explicit Client(Seen& seen) : m_seen(seen) {}

    protected:
        void OnReceive(int) override
        {
            m_seen.receiveThread = ::GetCurrentThreadId();
            char buffer[64];
            const int received = Receive(buffer, sizeof buffer);
            if (received > 0) {
                Send(buffer, received);
            }
        }

    private:
        Seen& m_seen;
    };

    class Listener : public CAsyncSocket {
    public:
        explicit Listener(EchoServerThread& owner) : m_owner(owner) {}

    protected:
        void OnAccept(int) override
        {
            m_owner.m_seen.acceptThread = ::GetCurrentThreadId();
            auto client = std::make_unique<Client>(m_owner.m_seen);
            if (Accept(*client)) {
                m_owner.m_clients.push_back(std::move(client));
            }
        }

    private:
        EchoServerThread& m_owner;
    };

    Seen& m_seen;
    Listener m_listener;
    std::vector<std::unique_ptr<Client>> m_clients;
};

TEST(WinThreadTest, SocketNotificationsRunInTheThreadsLoop)
{
    EchoServerThread::Seen seen;
    CThreadHandle thread = (new EchoServerThread(seen))->CreateThread();
    ASSERT_TRUE(thread.IsValid());
    for (int i = 0; i < 2000 && seen.port == 0 && thread.IsRunning(); ++i) {
        ::Sleep(10);
    }
    ASSERT_NE(0u, seen.port.load());

    // A plain blocking client on the test thread.
    SOCKET client = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_NE(INVALID_SOCKET, client);
    DWORD timeoutMs = kBoundMs;
    ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&timeoutMs), sizeof timeoutMs);
    sockaddr_in server = {};
    server.sin_family = AF_INET;
    server.sin_port = ::htons(static_cast<u_short>(seen.port.load()));
    server.sin_addr.s_addr = ::htonl(INADDR_LOOPBACK);
    ASSERT_EQ(0, ::connect(client, reinterpret_cast<const sockaddr*>(&server), sizeof server));
    ASSERT_EQ(4, ::send(client, "ping", 4, 0));
    char echo[4] = {};
    ASSERT_EQ(4, ::recv(client, echo, sizeof echo, MSG_WAITALL));
    EXPECT_EQ("ping", std::string(echo, 4));
    ::closesocket(client);

    ASSERT_TRUE(thread.PostThreadMessage(WM_QUIT, 0, 0));
    ASSERT_TRUE(thread.Wait(kBoundMs));
    EXPECT_EQ(thread.GetThreadId(), seen.acceptThread.load());
    EXPECT_EQ(thread.GetThreadId(), seen.receiveThread.load());
}

}  // namespace
