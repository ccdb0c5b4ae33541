#pragma once

#include "server/app/frame/StatusPanes.h"

#include <cstdint>
#include <string>

class CQuoriantRTDoc;

// The main frame's windows, as the collection engine shows its state in them.
class IEngineFrame {
public:
    virtual ~IEngineFrame() = default;

    // The window handle the feed and the server threads send to, as a number.
    virtual std::uintptr_t WindowValue() = 0;
    virtual CQuoriantRTDoc* ActiveDocument() = 0;

    // Status bars: bar 0 is the first, 1 the second; panes count from 0.
    virtual void SetPaneText(int bar, int pane, const std::string& text) = 0;
    virtual void SetPaneLook(int bar, int pane, const CStatusPanes::SLook& look) = 0;
    // Tray: items "Start/Stop data collection" enabled, icon and tooltip by the feed's state.
    virtual void ShowConnected(bool connected, const std::string& tooltip) = 0;
    // While connected the configuration stays locked: the system menu's Close item, the menu
    // bar, the file, symbol and template tool bars.
    virtual void EnableConfiguration(bool enable) = 0;
    // The menu bar, file and collection tool bars and the quotes view, disabled until the
    // servers run.
    virtual void EnableAfterServersStart() = 0;
    virtual void HideToTray() = 0;
    virtual bool IsVisible() = 0;
    virtual void RefreshQuoteViews() = 0;
    // Shows the collection tool bar's button of the command pressed.
    virtual void PressCollectionButton(unsigned commandId) = 0;
    virtual void MessageBox(const std::string& text) = 0;
};
