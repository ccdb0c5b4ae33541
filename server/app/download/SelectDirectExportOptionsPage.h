#pragma once

#include "server/app/download/ExportOptionsPage.h"
#include "server/app/download/ExportOptionValues.h"
#include "server/app/download/ZoneCombo.h"
#include "server/feed/options/RegistryOptionsSet.h"

#include <string>

// "Direct output" (265): trade records, and the time stamps' zone and offset.
class CSelectDirectExportOptionsPage : public CExportOptionsPage {
public:
    CSelectDirectExportOptionsPage();

    std::string m_timeZone;
    SExportDirectValues m_values;
    int m_asTrade = 0;  // not stored: unchecked every time

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    bool TakeValues() override;
    void StoreValues() override;

private:

    CRegistryOptionsSet m_options;
    CZoneCombo m_zones;
    int m_seconds = 0;
    int m_convert = 0;
    int m_add = 0;
};
