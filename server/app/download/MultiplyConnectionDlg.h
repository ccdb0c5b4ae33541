#pragma once

#include "framework/afx/Dialog.h"
#include "server/app/download/MultiplyConnectionValues.h"
#include "server/symbols/config/SymbolConfig.h"

// "Connection" (201): the "No data" reconnect rule the group operation copies into the picked
// symbols, with the controls of the symbol sheet's connection page. No check beyond the
// minutes being a number.
class CMultiplyConnectionDlg : public CDialog {
public:
    explicit CMultiplyConnectionDlg(CWnd* parent = nullptr);

    // In: what the dialog opens on; out after OK: its `reconnect` rule holds the settings.
    CSymbolConfig m_config;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnButtonClicked(UINT id) override;

private:
    void ApplyEnabling();

    CMultiplyConnectionValues m_values;
};
