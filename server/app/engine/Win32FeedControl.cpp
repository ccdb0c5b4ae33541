#include "server/app/engine/Win32FeedControl.h"

#include "server/symbols/config/SymbolConfigArray.h"

CWin32FeedControl::CWin32FeedControl(CDataFeedClient& client, HWND mainWindow) : m_client(client)
{
    m_client.SetMainWindow(mainWindow);
}

bool CWin32FeedControl::Startup()
{
    return m_client.Startup(CStartupInfo()) != FALSE;
}

bool CWin32FeedControl::Connect()
{
    return m_client.Connect(CStartupInfo()) != FALSE;
}

bool CWin32FeedControl::AdviseSymbols(CSymbolConfigArray& symbols, int& index)
{
    return m_client.AdviseSymbols(CAdviseSymbolInfo(), &symbols, &index) != FALSE;
}

bool CWin32FeedControl::UnadviseSymbols(CSymbolConfigArray& symbols, int& index)
{
    return m_client.UnadviseSymbols(CUnadviseSymbolInfo(), &symbols, &index) != FALSE;
}

bool CWin32FeedControl::Disconnect()
{
    return m_client.Disconnect(CShutdownInfo()) != FALSE;
}

void CWin32FeedControl::ReadFeedRecords(const std::function<void(const CVendorData*, int)>& handle)
{
    CMemoryCommunicationControl<CVendorData>& channel = m_client.GetVendorChannel();
    std::vector<CVendorData>* records = nullptr;
    if (channel.ReadAllRecords(&records) == 0 || records == nullptr) {
        return;
    }
    const int count = channel.LockRecords();
    if (count <= 0) {
        return;  // not held: the records wait for the next announcement
    }
    // The feed thread waits for the channel while the records are handled; they are consumed
    // whatever happens to them.
    struct SUnlock {
        CMemoryCommunicationControl<CVendorData>& channel;
        ~SUnlock() { channel.UnlockRecords(TRUE); }
    } unlock{channel};
    handle(records->data(), std::min(count, static_cast<int>(records->size())));
}
