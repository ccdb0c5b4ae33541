#pragma once

// Winsock must come before the first windows.h.
#include <winsock2.h>

#include "server/feed/feedthread/DataFeedClient.h"
#include "server/feed/records/VendorData.h"

#include <windows.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// Plays the server's main window for the feed thread: takes its WM_COPYDATA reports (status
// texts only through CFeedStatusText::Read) and its "FEEDTOMAINMESSAGE" announcements, and
// reads the feed channel on codes 1 and 13 as the main frame does. Lives on the thread that
// creates it, which must pump messages (PumpUntil) for the feed thread to get through.
class CFeedMainWindowHarness {
public:
    struct Record {
        WPARAM announce;  // 1 new records, 13 request answered
        CVendorData data;
    };

    explicit CFeedMainWindowHarness(CDataFeedClient& feed);
    ~CFeedMainWindowHarness();
    CFeedMainWindowHarness(const CFeedMainWindowHarness&) = delete;
    CFeedMainWindowHarness& operator=(const CFeedMainWindowHarness&) = delete;

    HWND GetWindow() const { return m_window; }

    // "7 Datafeed ready", "6", ... in arrival order.
    const std::vector<std::string>& GetReports() const { return m_reports; }
    std::size_t CountReports(const std::string& report) const;
    const std::vector<Record>& GetRecords() const { return m_records; }
    // Fields of the records announced with 1, e.g. "{1.5,0,1}{1.5,200,0}".
    std::vector<std::string> GetTickRecords() const;
    // Vendor symbols of the records announced with 13.
    std::vector<std::string> GetAnsweredSymbols() const;
    std::size_t GetRecordCount() const { return m_recordCount; }
    // "FEEDTOMAINMESSAGE" 1 and 13 received.
    std::size_t GetAnnouncementCount() const { return m_announcements; }
    // Data blocks that failed the size check.
    int GetRefusedBlocks() const { return m_refusedBlocks; }

    void Clear();
    // false: count the records but keep none (the benchmark).
    void SetKeepRecords(bool keep) { m_keepRecords = keep; }

    // Runs this thread's message loop until done() holds or the time is up.
    static bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 15000);
    static void Pump(DWORD milliseconds);
    static std::string Describe(const CVendorData& record);

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void OnCopyData(const COPYDATASTRUCT& data);
    void OnFeedMessage(WPARAM code);

    CDataFeedClient& m_feed;
    HWND m_window = nullptr;
    const UINT m_feedToMainMessage;
    std::vector<std::string> m_reports;
    std::vector<Record> m_records;
    std::size_t m_recordCount = 0;
    std::size_t m_announcements = 0;
    int m_refusedBlocks = 0;
    bool m_keepRecords = true;
};
