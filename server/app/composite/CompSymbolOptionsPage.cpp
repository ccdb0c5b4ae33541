#include "server/app/composite/CompSymbolOptionsPage.h"

#include "framework/afx/DataExchange.h"
#include "server/app/composite/CompositeRes.h"
#include "server/symbols/formulas/FormulaSymbol.h"

CCompSymbolOptionsPage::CCompSymbolOptionsPage() : CPropertyPage(IDD_COMP_SYMBOL_OPTIONS) {}

void CCompSymbolOptionsPage::DoDataExchange(CDataExchange* dx)
{
    DDX_Radio(dx, IDC_CALC_EVERY_TICK, m_calcMode);
    DDX_Text(dx, IDC_CALC_PERIOD, m_periodMs);
    DDV_MinMaxUInt(dx, m_periodMs, kMinPeriodMs, kMaxPeriodMs);
}

BOOL CCompSymbolOptionsPage::OnSetActive()
{
    if (m_pSymbol != nullptr) {
        m_calcMode = static_cast<int>(m_pSymbol->calcMode);
        m_periodMs = m_pSymbol->periodMs;
    }
    EnableDlgItem(IDC_CALC_PERIOD, m_calcMode != 0);
    UpdateData(FALSE);
    return CPropertyPage::OnSetActive();
}

BOOL CCompSymbolOptionsPage::OnButtonClicked(UINT id)
{
    if (id != IDC_CALC_EVERY_TICK && id != IDC_CALC_PERIODIC) {
        return FALSE;
    }
    UpdateData(TRUE);
    EnableDlgItem(IDC_CALC_PERIOD, id == IDC_CALC_PERIODIC);
    return TRUE;
}

BOOL CCompSymbolOptionsPage::OnKillActive()
{
    if (!UpdateData(TRUE)) {
        return FALSE;
    }
    if (m_pSymbol != nullptr) {
        m_pSymbol->calcMode = static_cast<std::uint32_t>(m_calcMode);
        m_pSymbol->periodMs = m_periodMs;
    }
    return TRUE;
}
