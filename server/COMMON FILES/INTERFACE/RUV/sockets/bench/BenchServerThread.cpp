#include "server/COMMON FILES/INTERFACE/RUV/sockets/bench/BenchServerThread.h"

CBenchServerThread::CBenchServerThread()
    : CRealTimeServerSocketThread(0), m_started(::CreateEventA(nullptr, TRUE, FALSE, nullptr))
{
}

CBenchServerThread::~CBenchServerThread()
{
    ::CloseHandle(m_started);
}

BOOL CBenchServerThread::InitInstance()
{
    m_ok = CRealTimeServerSocketThread::InitInstance();
    m_port = m_ok ? GetListenPort() : 0;
    ::SetEvent(m_started);
    return m_ok;
}

UINT CBenchServerThread::WaitForPort(DWORD timeoutMs)
{
    return ::WaitForSingleObject(m_started, timeoutMs) == WAIT_OBJECT_0 ? m_port : 0;
}
