#pragma once

#include "framework/afx/Dialog.h"
#include "framework/afx/FileMapping.h"
#include "framework/afx/ListBox.h"
#include "framework/controls/SystemTray.h"
#include "loader/app/BoundedMessagePump.h"
#include "loader/app/DataViewGrid.h"
#include "loader/app/WheelRouter.h"
#include "loader/app/LoaderTwsSocket.h"
#include "loader/app/NamedEvent.h"
#include "loader/app/SystemLoaderClock.h"
#include "loader/records/LoaderSettings.h"
#include "loader/records/LoaderStatusSink.h"

#include <cstdint>
#include <memory>
#include <string>

class CDownloadEngine;
class CLoaderLog;
class CRegistryTimeZoneSource;
class CRequestExport;
class CStdExportFileSystem;
class CTextExporter;
class CTimeZoneList;
class CWindowsDirectExport;
class CWindowLoaderTimers;

// The loader's window (dialog 102): it takes the server's orders by WM_COPYDATA, runs the
// download engine on its timers, shows the requests in the grid and every step in the status
// list, and sits in the tray while minimised. The decisions are the engine's; this window
// forwards messages to it and shows what it reports.
class CFennickDlg : public CDialog, private ILoaderStatusSink, private CBoundedMessagePump::IQueue {
public:
    static constexpr const char* kMappingName = "Fennick";
    static constexpr const char* kReadyEventName = "FENNICK__EVENT";
    static constexpr std::uint32_t kMappingSize = 65535;
    // The status list keeps the newest lines; a download of many orders writes thousands.
    static constexpr int kMaxStatusLines = 20000;
    // WM_COPYDATA codes of the server.
    enum CopyDataCode : ULONG_PTR { kDetach = 0, kAttach = 1, kOrder = 2, kStart = 3 };

    // pacingScale: see CFennickApp.
    explicit CFennickDlg(double pacingScale = 1.0);
    ~CFennickDlg() override;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnButtonClicked(UINT id) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnTimer(UINT_PTR id) override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnDestroy() override;
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    enum WindowTimer : UINT_PTR { kReadyEventTimer = 0, kExitTimer = 5 };
    static constexpr UINT kReadyEventPeriodMs = 500;
    static constexpr UINT kExitRetryMs = 250;

    // ILoaderStatusSink
    void AddStatusLine(const std::string& line) override;
    void Trace(const char* className, const char* functionName, const std::string& text) override;
    void SetTrayTip(const std::string& text) override;
    void Refresh() override;
    bool PumpMessages() override;
    // CBoundedMessagePump::IQueue
    CBoundedMessagePump::Step DispatchOne() override;

    void AddSystemMenuItem();
    void ReadSettings();
    bool CreateGrid();
    void CreateEngine();
    void PublishWindowHandle();
    void CreateReadyEvent();
    // The answer to an order (OrderAnswer); 0 for the other codes.
    std::uint32_t OnCopyData(const COPYDATASTRUCT& data);
    void OnTrayMessage(WPARAM wParam, LPARAM lParam);
    void ShowContextMenu(LPARAM position);
    void ShowSelectedStatusLine();
    void ScrollStatusToEnd();
    void AskExit();
    void TryExit();
    void SendLogToSupport();
    void Restore();

    HICON m_icon;
    CSystemTray m_tray;
    UINT m_trayMessage;
    CListBox m_statusList;
    CDataViewGrid m_grid;
    CWheelRouter m_gridWheel;

    const double m_pacingScale;
    CLoaderSettings m_settings;
    bool m_hideWindow = false;
    bool m_showResult = true;
    std::string m_supportAddress;

    CSystemLoaderClock m_clock;
    CBoundedMessagePump m_pump{*this, m_clock};
    CLoaderTwsSocket m_tws;
    std::unique_ptr<CRegistryTimeZoneSource> m_zoneSource;
    std::unique_ptr<CTimeZoneList> m_zones;
    std::unique_ptr<CStdExportFileSystem> m_files;
    std::unique_ptr<CLoaderLog> m_exportLog;
    std::unique_ptr<CTextExporter> m_textExporter;
    std::unique_ptr<CWindowsDirectExport> m_directExport;
    std::unique_ptr<CRequestExport> m_requestExport;
    std::unique_ptr<CWindowLoaderTimers> m_timers;
    std::unique_ptr<CDownloadEngine> m_engine;

    CFileMapping m_mapping;
    CNamedEvent m_readyEvent;
    bool m_exitRequested = false;
};
