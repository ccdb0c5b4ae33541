#pragma once

#include <windows.h>

#include <string>
#include <vector>

class CRegistryOptionsSet;

// The time-zone combo box of the ASCII format and Direct output pages: the machine's zones by
// display name, tied to the option "defaultTimeZone".
class CZoneCombo {
public:
    void Fill(HWND combo, const std::string& selectedKeyName);
    // The chosen zone's key name, also stored as the default zone; empty without a selection.
    std::string TakeChoice(HWND combo, CRegistryOptionsSet& options) const;

private:
    std::vector<std::string> m_keyNames;
};
