#include "server/app/download/SelectDataExportOptionsPage.h"

#include "framework/afx/DataExchange.h"
#include "server/app/download/DownloadRes.h"
#include "server/app/download/ExportOptionKey.h"
#include "server/feed/helpers/DateFormats.h"

#include <commctrl.h>

#include <vector>

CSelectDataExportOptionsPage::CSelectDataExportOptionsPage() : CExportOptionsPage(IDD_EXPORT_DATA, PSWIZB_NEXT) {}

BOOL CSelectDataExportOptionsPage::OnInitDialog()
{
    CExportOptionsPage::OnInitDialog();
    HWND combo = GetDlgItem(IDC_RECORD_TYPE);
    std::vector<std::string> items;
    for (const char* type : SExportDataValues::kRecordTypes) {
        ::SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(type));
        items.emplace_back(type);
    }
    CExportOptionKey key;
    if (key.IsOpen()) {
        m_values.Load(key.Store());
        m_oneDay = static_cast<int>(m_values.oneDay);
        m_oneMinute = static_cast<int>(m_values.oneMinute);
        m_fiveMinutes = static_cast<int>(m_values.fiveMinutes);
        m_oneTick = static_cast<int>(m_values.oneTick);
        m_daysBack = m_values.daysBack;
        m_rth = static_cast<int>(m_values.regularHoursOnly);
        m_rangeKind = static_cast<int>(m_values.rangeKind);
        ::SendMessageA(combo, CB_SETCURSEL, SExportDataValues::RecordTypeItem(items, m_values.recordType), 0);
    }
    const std::string format = GetDateOnlyFormat(false) + " " + GetTimeOnlyFormat(false);
    for (int id : {IDC_FIRST_DATE, IDC_LAST_DATE}) {
        ::SendMessageA(GetDlgItem(id), DTM_SETFORMATA, 0, reinterpret_cast<LPARAM>(format.c_str()));
    }
    for (int id : {IDC_DAYS_BACK, IDC_DAYS_BACK_LABEL, IDC_TO_LABEL, IDC_RANGE_DAYS, IDC_RANGE_DATES, IDC_FIRST_DATE,
                   IDC_LAST_DATE}) {
        ::ShowWindow(GetDlgItem(id), SW_HIDE);
    }
    m_rangeKind = 0;
    EnableDates();
    m_lastDate = COleDateTime::Now();
    m_firstDate = m_lastDate - COleDateTimeSpan(5.0);
    UpdateData(FALSE);
    return TRUE;
}

void CSelectDataExportOptionsPage::DoDataExchange(CDataExchange* dx)
{
    DDX_Check(dx, IDC_ONE_DAY, m_oneDay);
    DDX_Check(dx, IDC_ONE_MINUTE, m_oneMinute);
    DDX_Check(dx, IDC_ONE_TICK, m_oneTick);
    DDX_Check(dx, IDC_FIVE_MINUTES, m_fiveMinutes);
    DDX_Check(dx, IDC_RTH, m_rth);
    DDX_Radio(dx, IDC_RANGE_DAYS, m_rangeKind);
    DDX_Text(dx, IDC_DAYS_BACK, m_daysBack);
    DDX_DateTimeCtrl(dx, IDC_FIRST_DATE, m_firstDate);
    DDX_DateTimeCtrl(dx, IDC_LAST_DATE, m_lastDate);
}

BOOL CSelectDataExportOptionsPage::OnButtonClicked(UINT id)
{
    if (id != IDC_RANGE_DAYS && id != IDC_RANGE_DATES) {
        return FALSE;
    }
    UpdateData(TRUE);
    EnableDates();
    return TRUE;
}

void CSelectDataExportOptionsPage::EnableDates()
{
    EnableDlgItem(IDC_FIRST_DATE, m_rangeKind != 0);
    EnableDlgItem(IDC_LAST_DATE, m_rangeKind != 0);
}

bool CSelectDataExportOptionsPage::TakeValues()
{
    if (!UpdateData(TRUE)) {
        return false;
    }
    HWND combo = GetDlgItem(IDC_RECORD_TYPE);
    const LRESULT item = ::SendMessageA(combo, CB_GETCURSEL, 0, 0);
    if (item >= 0) {
        char text[64] = {};
        if (::SendMessageA(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(item), 0) < LRESULT{sizeof text}) {
            ::SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(text));
        }
        m_recordType = text;
    }
    m_values.recordType = m_recordType;
    m_values.oneDay = m_oneDay != 0;
    m_values.oneMinute = m_oneMinute != 0;
    m_values.fiveMinutes = m_fiveMinutes != 0;
    m_values.oneTick = m_oneTick != 0;
    m_values.daysBack = m_daysBack;
    m_values.regularHoursOnly = m_rth != 0;
    m_values.rangeKind = m_rangeKind < 0 ? 0u : static_cast<std::uint32_t>(m_rangeKind);
    m_hasRecordType = item >= 0;
    return true;
}

void CSelectDataExportOptionsPage::StoreValues()
{
    CExportOptionKey key;
    if (key.IsOpen()) {
        m_values.Store(key.Store(), m_hasRecordType);
    }
}
