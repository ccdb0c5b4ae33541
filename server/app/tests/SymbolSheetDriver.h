#pragma once

#include <windows.h>

#include "neighbours/tws-simulator/TwsSimulator.h"
#include "server/app/tests/MainWindowDriver.h"

#include <string>

// zorv.exe with the TWS simulator as its broker, for the symbol sheet's tests and scenes: the
// server starts with an empty symbol set and the options pointing at the simulator, and the
// sheet is opened by the quotes view's "Add symbol" as the user opens it.
namespace symbolsheet_driver {

// Control ids of the contract page.
enum : int {
    kTwsSymbol = 1019,
    kTsSymbol = 1020,
    kCategory = 1021,
    kMultiplier = 1022,
    kTemplate = 1023,
    kExchange = 1024,
    kLocalSymbol = 1025,
    kType = 1061,
    kExpiry = 1062,
    kStrike = 1063,
    kRight = 1064,
    kCurrency = 1065,
    kConstruct = 1066,
    kLookup = 1109,
};

constexpr char kSheetCaption[] = "Symbol configuration";
constexpr char kPickerCaption[] = "Select contract";

class CSymbolSheetRun {
public:
    ~CSymbolSheetRun();

    // The simulator listening, the options written, zorv's main window up with the quotes view:
    // an empty set, or the set at `setPath` opened at start (without collecting it).
    bool Start(const std::string& setPath = "");
    // "Add symbol": the sheet once it shows; null when it did not.
    HWND OpenSheet();

    zorv_driver::CZorvServer& Server() { return m_zorv; }
    CTwsSimulator& Simulator() { return m_simulator; }

private:
    CTwsSimulator m_simulator;
    zorv_driver::CZorvServer m_zorv;
};

// The contract page of a sheet (the page holding the IB symbol); null when none.
HWND ContractPage(HWND sheet);
// Shows page `index` of the sheet as a click on its tab does; the page once it exists.
HWND ShowPage(HWND sheet, int index);
// Asks the sheet for page `index` without waiting for it: the page shown afterwards, which is
// the one before when that page refused to be left.
HWND TryShowPage(HWND sheet, int index);
// Types a text into a page's edit and leaves it, as tabbing out does.
bool TypeAndLeave(HWND page, int id, const std::string& text);

}  // namespace symbolsheet_driver
