#pragma once

#include "framework/afx/OleDateTime.h"
#include "framework/afx/PropertyPage.h"
#include "server/app/download/ExportOptionValues.h"

#include <string>

class CPropertySheet;

// "Data" (263): record type, time frames, regular hours and the range. The range's controls
// stay hidden: orders always reach back a number of days.
class CSelectDataExportOptionsPage : public CPropertyPage {
public:
    CSelectDataExportOptionsPage();

    COleDateTime m_lastDate{0.0};
    COleDateTime m_firstDate{0.0};
    std::string m_recordType;
    CPropertySheet* m_pSheet = nullptr;
    SExportDataValues m_values;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    BOOL OnWizardFinish() override;
    BOOL OnButtonClicked(UINT id) override;

private:
    bool TakeValues();
    void EnableDates();
    int m_oneDay = 0, m_oneMinute = 0, m_oneTick = 0, m_fiveMinutes = 0, m_rth = 0, m_rangeKind = -1;
    unsigned m_daysBack = 0;
};
