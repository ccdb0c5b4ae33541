#pragma once

#include "server/app/download/ExportOptionsPage.h"
#include "server/app/download/ExportOptionValues.h"
#include "server/app/download/ZoneCombo.h"
#include "server/feed/options/RegistryOptionsSet.h"

#include <string>

// "ASCII format" (162): layout, digits and separator of the text files, their time zone and
// their folder.
class CSelectTextExportOptionsPage : public CExportOptionsPage {
public:
    CSelectTextExportOptionsPage();

    std::string m_timeZone;
    SExportTextValues m_values;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnButtonClicked(UINT id) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    bool TakeValues() override;
    void StoreValues() override;

private:
    void OnBrowse();

    CRegistryOptionsSet m_options;
    CZoneCombo m_zones;
    unsigned m_digits = 0;
    std::string m_separator;
    std::string m_folder;
    int m_format = -1;
};
