#pragma once

#include "framework/afx/FrameWnd.h"
#include "framework/afx/ToolBar.h"
#include "framework/controls/GfxOutBarCtrl.h"
#include "framework/controls/GfxSplitterWnd.h"
#include "framework/controls/SystemTray.h"
#include "framework/controls/XStatusBar.h"
#include "server/app/FrameEditors.h"
#include "server/app/composite/CompositeSymbolSheet.h"
#include "server/app/commands/ExitSequence.h"
#include "server/app/commands/FrameRefresh.h"
#include "server/app/engine/EngineFrame.h"
#include "server/app/templates/TemplateDialogEditor.h"
#include "server/app/views/MainFrameOperations.h"

#include <memory>
#include <string>
#include <vector>

class CFrameEngine;
class CQuoriantRTDoc;
class CZorvCollectionTemplatesView;
class CZorvCompQuotesView;
class CZorvGridView;
class CZorvQuotesView;

// The server's only top-level window: menu, five tool bars, two status bars, the tray icon,
// and a client area split into the outlook bar on the left and three grid views on the right,
// one shown at a time. The frame carries the symbol, composite-symbol and template operations
// the views ask for, and the commands of its menus; the decisions behind them live in the
// window-less command classes, and the frame only brings the windows.
class CMainFrame : public CFrameWnd,
                   public IMainFrameOperations,
                   private IFrameRefresh,
                   private CExitSequence::ISteps,
                   private IEngineFrame {
public:
    // Identifiers of the splitter's views and of the outlook bar's message.
    enum : int { kTemplatesView = 1, kCompositeView = 2, kQuotesView = 3 };
    static constexpr UINT kOutBarMessage = WM_USER + 101;

    CMainFrame();
    ~CMainFrame() override;

    // IMainFrameOperations
    void OnAddSymbol(int flag, int row) override;
    void OnEditSymbol(int flag, int row) override;
    void OnCopySymbol(int flag, int row) override;
    void OnDeleteSymbol(int flag, int row) override;
    void StartSymbolCollection(int row) override;
    void StopSymbolCollection(int row) override;
    void OnAddCompositeSymbol(int row) override;
    void OnEditCompositeSymbol(int row) override;
    void OnCopyCompositeSymbol(int row) override;
    void OnDeleteCompositeSymbol(int row) override;
    void OnAddTemplate(int flag, int row) override;
    void OnEditTemplate(int flag, int row) override;
    void OnCopyTemplate(int flag, int row) override;
    void OnDeleteTemplate(int flag, int row) override;

    BOOL PreTranslateMessage(MSG* msg) override;
    // Print, direct print and preview go to the view shown (MainFramePrinting.cpp).
    bool OnCmdMsg(unsigned id, int code, CCmdUI* cmdUI) override;

    // Shows one of the three views with its tool bar.
    void ShowView(int viewId);
    int GetShownView() const { return m_wndSplitter.GetShownViewId(); }
    void UpdateAllDocumentViews();

protected:
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    BOOL OnCreateClient(CREATESTRUCTA* cs, CCreateContext* context) override;
    int OnCreate(CREATESTRUCTA* create) override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnTimer(UINT_PTR id) override;
    void OnClose() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    // --- creation (MainFrameLayout.cpp) ---
    BOOL CreateToolBar(CToolBar& bar, UINT resourceId, UINT id);
    BOOL CreateStatusBars();
    void CreateTrayIcon();
    BOOL CreateOutlookBar();
    BOOL CreateViews(CCreateContext* context);
    void ApplyStoredGridLook();
    void EnableAfterStart();
    void EnableMenuBar(bool enable);
    CZorvGridView* GetShownGridView() const;
    std::vector<CZorvGridView*> GetGridViews() const;

    // IFrameRefresh
    void RefreshQuoteRow(int gridRow) override;
    void RefreshTemplateRow(int row) override;
    // CExitSequence::ISteps
    bool SaveModified() override;
    void Uninitialise() override;
    void Destroy() override;

    // IEngineFrame (MainFrameEngine.cpp)
    std::uintptr_t WindowValue() override;
    CQuoriantRTDoc* ActiveDocument() override;
    void SetPaneText(int bar, int pane, const std::string& text) override;
    void SetPaneLook(int bar, int pane, const CStatusPanes::SLook& look) override;
    void ShowConnected(bool connected, const std::string& tooltip) override;
    void EnableConfiguration(bool enable) override;
    void EnableAfterServersStart() override;
    void HideToTray() override;
    bool IsVisible() override;
    void RefreshQuoteViews() override;
    void PressCollectionButton(unsigned commandId) override;
    void MessageBox(const std::string& text) override;
    XStatusBar& StatusBar(int bar) { return bar == 0 ? m_wndStatusBar : m_wndStatusBar2; }
    // Positions of "Start data collection" and "Stop data collection" in the tray's menu.
    static constexpr UINT kTrayStartItem = 4;
    static constexpr UINT kTrayStopItem = 5;
    void EnableTrayCollectionItems(bool enable);

    // --- messages ---
    LRESULT OnOutBarNotify(WPARAM wParam, LPARAM lParam);
    void OnContextMenu(HWND window, int x, int y);
    LRESULT OnTrayMessage(WPARAM wParam, LPARAM lParam);
    BOOL OnCopyData(HWND sender, const COPYDATASTRUCT* data, LRESULT* result);

    // --- commands (MainFrameCommands.cpp) ---
    void AddFrameCommands();
    void OnExit();
    void OnShowWindow();
    void OnHelpIndex();
    void OnSelectFont();
    void OnImportVsc();
    void OnFindReplace();
    void OnStartDataCollection();
    void OnStopDataCollection();
    // --- history downloads (MainFrameDownload.cpp) ---
    void AddDownloadCommands();
    void OnPopupDownloadAscii(UINT mode);
    CQuoriantRTDoc* GetZorvDocument();
    // --- the options sheet (MainFrameOptions.cpp) ---
    void OnOptions();

    CSystemTray m_trayIcon;
    CToolBar m_wndSymbolBar;
    CToolBar m_wndCompositeBar;
    CToolBar m_wndTemplateBar;
    CToolBar m_wndCollectionBar;
    CGfxSplitterWnd m_wndSplitter;
    CGfxOutBarCtrl m_wndBar;
    HICON m_hIconDisconnected = nullptr;
    HICON m_hIconConnected = nullptr;
    XStatusBar m_wndStatusBar;
    XStatusBar m_wndStatusBar2;
    CToolBar m_wndToolBar;

    // The collection engine; made once the window exists.
    std::unique_ptr<CFrameEngine> m_engine;
    CZorvCollectionTemplatesView* m_templatesView = nullptr;
    CZorvCompQuotesView* m_compositeView = nullptr;
    CZorvQuotesView* m_quotesView = nullptr;
    HFONT m_gridFont = nullptr;
    bool m_exitConfirmed = false;
    CTemplateDialogEditor m_templateDialog{this};
    CCompositeSymbolSheet m_compositeSheet{this};
};
