#pragma once

#include "framework/afx/Dialog.h"
#include "server/app/download/MultiplyDataValues.h"
#include "server/symbols/config/DataDll.h"
#include "server/symbols/config/SymbolConfig.h"

#include <vector>

// "Data" (200): the settings the group operation copies into the picked symbols, with the
// controls of the symbol sheet's data page. The decisions are CMultiplyDataValues'.
class CMultiplyDataDlg : public CDialog {
public:
    // `filterLibraries`: the frame's loaded data-filter libraries; the list offers those with
    // a module.
    CMultiplyDataDlg(CWnd* parent, std::vector<CDataDll> filterLibraries);

    // In: what the dialog opens on; out after OK: the settings.
    CSymbolConfig m_config;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnButtonClicked(UINT id) override;

private:
    void ApplyEnabling();

    std::vector<CDataDll> m_filterLibraries;
    CMultiplyDataValues m_values;
};
