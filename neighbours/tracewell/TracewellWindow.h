#pragma once

#include <windows.h>

#include <deque>
#include <string>

#include "neighbours/tracewell/TracewellRow.h"

// The viewer's main window: a report list of the records received, newest at the bottom.
// It publishes its handle in the mapping "TRACEWELL_NAME", where the runtime-log clients look
// for it.
class CTracewellWindow {
public:
    enum class CreateResult { created, otherViewerRuns, failed };

    static constexpr const char* kMappingName = "TRACEWELL_NAME";
    static constexpr DWORD kMappingSize = 65535;

    // `timeFormat` (strftime form) shows the records' times.
    explicit CTracewellWindow(std::string timeFormat);
    ~CTracewellWindow();

    CTracewellWindow(const CTracewellWindow&) = delete;
    CTracewellWindow& operator=(const CTracewellWindow&) = delete;

    // Creates the window and publishes it. `quitOnClose` ends the thread's message loop when
    // the window closes. With otherViewerRuns, `GetOtherViewer` names the running one.
    CreateResult Create(bool quitOnClose);
    HWND GetHandle() const { return m_window; }
    HWND GetOtherViewer() const { return m_otherViewer; }

    // Rows received but not yet listed. A record is taken at once, so its sender is not held
    // while the list redraws; the rows of a burst are listed together, kListDelayMs later.
    std::size_t GetPendingCount() const { return m_pending.size(); }
    int GetRowCount() const;
    std::string GetCell(int row, int column) const;

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    bool CreateList();
    bool Publish();
    static constexpr UINT_PTR kListTimer = 1;
    static constexpr UINT kListDelayMs = 100;

    // Takes the row of a record; false when the block is not a record.
    bool OnCopyData(const COPYDATASTRUCT* data);
    void ListPendingRows();
    void AddRow(const CTracewellRow& row);

    std::string m_timeFormat;
    bool m_quitOnClose = false;
    HWND m_window = nullptr;
    HWND m_list = nullptr;
    HWND m_otherViewer = nullptr;
    HANDLE m_mapping = nullptr;
    std::deque<CTracewellRow> m_pending;
};
