#pragma once

#include "framework/afx/PropertyPage.h"
#include "server/app/download/ExportOptionValues.h"
#include "server/app/download/ZoneCombo.h"
#include "server/feed/options/RegistryOptionsSet.h"

#include <string>

class CPropertySheet;

// "ASCII format" (162): layout, digits and separator of the text files, their time zone and
// their folder.
class CSelectTextExportOptionsPage : public CPropertyPage {
public:
    CSelectTextExportOptionsPage();

    std::string m_timeZone;
    CPropertySheet* m_pSheet = nullptr;
    SExportTextValues m_values;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    BOOL OnWizardFinish() override;
    BOOL OnButtonClicked(UINT id) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    bool TakeValues();
    void OnBrowse();

    CRegistryOptionsSet m_options;
    CZoneCombo m_zones;
    unsigned m_digits = 0;
    std::string m_separator;
    std::string m_folder;
    int m_format = -1;
};
