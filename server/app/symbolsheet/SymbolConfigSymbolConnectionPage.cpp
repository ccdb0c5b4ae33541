#include "server/app/symbolsheet/SymbolConfigSymbolConnectionPage.h"

#include "framework/afx/DataExchange.h"
#include "server/app/symbolsheet/SymbolConfigSheet.h"
#include "server/app/symbolsheet/SymbolSheetRes.h"
#include "server/app/symbolsheet/WeekdayFlags.h"
#include "server/symbols/config/SymbolConfig.h"

namespace {

constexpr int kRuleControls[] = {IDC_RECONNECT_MINUTES, IDC_RECONNECT_FROM,        IDC_RECONNECT_TO,
                                 IDC_ACTION_REREQUEST,  IDC_ACTION_RECONNECT_ALL, IDC_ACTION_NOTIFY};

}  // namespace

CSymbolConfigSymbolConnectionPage::CSymbolConfigSymbolConnectionPage() : CPropertyPage(IDD_SYMBOL_CONNECTION) {}

CSymbolConfig* CSymbolConfigSymbolConnectionPage::Config() const
{
    CSymbolConfigSheet* sheet = CSymbolConfigSheet::Of(*this);
    return sheet != nullptr ? sheet->m_pSymbolConfig : nullptr;
}

void CSymbolConfigSymbolConnectionPage::DoDataExchange(CDataExchange* dx)
{
    DDX_Check(dx, IDC_RECONNECT_ENABLED, m_enabled);
    DDX_Text(dx, IDC_RECONNECT_MINUTES, m_minutes);
    DDX_DateTimeCtrl(dx, IDC_RECONNECT_FROM, m_fromTime);
    DDX_DateTimeCtrl(dx, IDC_RECONNECT_TO, m_toTime);
    // "Sunday" to "Saturday" are seven consecutive ids.
    for (int day = 0; day < 7; ++day) {
        DDX_Check(dx, IDC_RECONNECT_SUNDAY + day, m_weekdays[static_cast<std::size_t>(day)]);
    }
    DDX_Radio(dx, IDC_ACTION_REREQUEST, m_action);
}

BOOL CSymbolConfigSymbolConnectionPage::OnSetActive()
{
    if (const CSymbolConfig* config = Config()) {
        const SReconnectInfo& rule = config->reconnect;
        m_enabled = rule.enabled != 0;
        m_minutes = rule.minutes;
        m_fromTime = rule.fromTime;
        m_toTime = rule.toTime;
        m_weekdays = CWeekdayFlags::Get(rule);
        m_action = static_cast<int>(rule.action);
    }
    UpdateData(FALSE);
    ApplyEnabling();
    return CPropertyPage::OnSetActive();
}

BOOL CSymbolConfigSymbolConnectionPage::OnKillActive()
{
    if (!UpdateData(TRUE)) {
        return FALSE;
    }
    if (CSymbolConfig* config = Config()) {
        SReconnectInfo& rule = config->reconnect;
        rule.enabled = m_enabled != 0;
        rule.minutes = m_minutes;
        rule.fromTime = m_fromTime;
        rule.toTime = m_toTime;
        CWeekdayFlags::Set(m_weekdays, rule);
        // A group with no button checked keeps the stored action.
        if (m_action >= 0) {
            rule.action = static_cast<std::uint32_t>(m_action);
        }
    }
    return TRUE;
}

BOOL CSymbolConfigSymbolConnectionPage::OnButtonClicked(UINT id)
{
    if (id != IDC_RECONNECT_ENABLED) {
        return CPropertyPage::OnButtonClicked(id);
    }
    UpdateData(TRUE);
    ApplyEnabling();
    return TRUE;
}

void CSymbolConfigSymbolConnectionPage::ApplyEnabling()
{
    for (const int id : kRuleControls) {
        EnableDlgItem(id, m_enabled != 0);
    }
    for (int day = 0; day < 7; ++day) {
        EnableDlgItem(IDC_RECONNECT_SUNDAY + day, m_enabled != 0);
    }
}
