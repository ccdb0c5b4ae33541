#include "server/app/download/ZoneCombo.h"

#include "server/app/download/ExportOptionValues.h"
#include "server/feed/options/RegistryOptionsSet.h"
#include "server/feed/timezones/RegistryTimeZoneSource.h"
#include "server/feed/timezones/TimeZoneList.h"

void CZoneCombo::Fill(HWND combo, const std::string& selectedKeyName)
{
    ::SendMessageA(combo, CB_RESETCONTENT, 0, 0);
    m_keyNames.clear();
    CRegistryTimeZoneSource source;
    CTimeZoneList zones(source);
    std::vector<std::string> displayNames;
    zones.GetZoneNames(m_keyNames, displayNames);
    const int wanted = SZoneChoice::Find(m_keyNames, selectedKeyName);
    for (std::size_t i = 0; i < displayNames.size(); ++i) {
        const LRESULT item = ::SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(displayNames[i].c_str()));
        if (item >= 0) {
            ::SendMessageA(combo, CB_SETITEMDATA, static_cast<WPARAM>(item), static_cast<LPARAM>(i));
            if (static_cast<int>(i) == wanted) {
                ::SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(item), 0);
            }
        }
    }
}

std::string CZoneCombo::TakeChoice(HWND combo, CRegistryOptionsSet& options) const
{
    const LRESULT item = ::SendMessageA(combo, CB_GETCURSEL, 0, 0);
    if (item < 0) {
        return std::string();
    }
    const auto index = static_cast<std::size_t>(::SendMessageA(combo, CB_GETITEMDATA, static_cast<WPARAM>(item), 0));
    if (index >= m_keyNames.size()) {
        return std::string();
    }
    options.m_defaultTimeZone = m_keyNames[index];
    options.SaveOptions();
    return m_keyNames[index];
}
