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
    // One hold of the channel takes both buffers; the records are this call's own from then on
    // (a read nested inside the handling takes its own), and the feed thread can write the
    // next batch while these are handled.
    std::vector<CVendorData> records;
    if (m_client.GetVendorChannel().TakeAllRecords(records) == 0) {
        return;
    }
    handle(records.data(), static_cast<int>(records.size()));
}
