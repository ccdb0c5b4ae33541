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
    // A read nested inside the handling takes an array of its own.
    if (m_reading) {
        std::vector<CVendorData> nested;
        TakeAndHandle(nested, handle);
        return;
    }
    m_reading = true;
    struct SDone {
        bool& reading;
        ~SDone() { reading = false; }
    } done{m_reading};
    TakeAndHandle(m_records, handle);
}

void CWin32FeedControl::TakeAndHandle(std::vector<CVendorData>& records,
                                      const std::function<void(const CVendorData*, int)>& handle)
{
    // One hold of the channel takes both buffers; the records are this call's own from then on,
    // and the feed thread can write the next batch while these are handled.
    if (m_client.GetVendorChannel().TakeAllRecords(records) != 0) {
        handle(records.data(), static_cast<int>(records.size()));
    }
}
