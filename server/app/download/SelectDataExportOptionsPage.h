#pragma once

#include "framework/afx/OleDateTime.h"
#include "server/app/download/ExportOptionsPage.h"
#include "server/app/download/ExportOptionValues.h"

#include <string>

// "Data" (263): record type, time frames, regular hours and the range. The range's controls
// stay hidden: orders always reach back a number of days.
class CSelectDataExportOptionsPage : public CExportOptionsPage {
public:
    CSelectDataExportOptionsPage();

    COleDateTime m_lastDate{0.0};
    COleDateTime m_firstDate{0.0};
    std::string m_recordType;
    SExportDataValues m_values;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnButtonClicked(UINT id) override;

    bool TakeValues() override;
    void StoreValues() override;

private:
    void EnableDates();
    int m_oneDay = 0, m_oneMinute = 0, m_oneTick = 0, m_fiveMinutes = 0, m_rth = 0, m_rangeKind = -1;
    unsigned m_daysBack = 0;
    // The record type is stored only when the combo box had a selection.
    bool m_hasRecordType = false;
};
