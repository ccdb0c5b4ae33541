#pragma once

#include "framework/afx/PropertyPage.h"
#include "server/app/download/ExportOptionValues.h"
#include "server/app/download/ZoneCombo.h"
#include "server/feed/options/RegistryOptionsSet.h"

#include <string>

class CPropertySheet;

// "Direct output" (265): trade records, and the time stamps' zone and offset.
class CSelectDirectExportOptionsPage : public CPropertyPage {
public:
    CSelectDirectExportOptionsPage();

    std::string m_timeZone;
    CPropertySheet* m_pSheet = nullptr;
    SExportDirectValues m_values;
    int m_asTrade = 0;  // not stored: unchecked every time

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    BOOL OnWizardFinish() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    bool TakeValues();

    CRegistryOptionsSet m_options;
    CZoneCombo m_zones;
    int m_seconds = 0;
    int m_convert = 0;
    int m_add = 0;
};
