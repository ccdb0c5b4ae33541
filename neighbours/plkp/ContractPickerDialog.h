#pragma once

#include <windows.h>

#include "lookup/records/TIbContract.h"

#include <string>
#include <vector>

// "Select contract": the contracts TWS listed for the symbol, one row each, the first one
// selected. OK or a double click takes the selected row.
class CContractPickerDialog {
public:
    CContractPickerDialog(HINSTANCE module, const std::string& symbol, const std::vector<TIbContract>& contracts)
        : m_module(module), m_symbol(symbol), m_contracts(contracts)
    {
    }

    // The index of the chosen contract; -1 when cancelled. The window is placed at x, y
    // (screen coordinates), or centred on the owner when they are -1, -1.
    int Choose(HWND owner, int x, int y);

private:
    static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    void OnInit(HWND dialog);
    void Place(HWND dialog) const;
    void End(HWND dialog, bool take);

    HINSTANCE m_module;
    std::string m_symbol;
    const std::vector<TIbContract>& m_contracts;
    int m_x = -1;
    int m_y = -1;
};
