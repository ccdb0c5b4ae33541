#pragma once

#include "loader/records/SIBLoad.h"
#include "server/app/download/DownloadSettings.h"

#include <cstdint>
#include <string>

class CSymbolConfig;
class CTimeZoneList;

// Builds the loader's order for one symbol from the wizard's settings. The order starts from
// the record's own defaults; the export mode decides which pages' fields it carries, so a text
// file order leaves the direct-output fields at 0 and a direct order keeps the text layout's
// defaults. Texts longer than their fields are cut by the record itself.
class CDownloadOrderBuilder {
public:
    // Export modes of the two download commands.
    static constexpr std::uint32_t kDirectMode = SIBLoad::kDirectOutput;
    static constexpr std::uint32_t kTextMode = SIBLoad::kTextFile;

    CDownloadOrderBuilder(const SDownloadSettings& settings, std::uint32_t mode) : m_settings(settings), m_mode(mode) {}

    // `now` only fills the record's defaults before the settings overwrite them.
    SIBLoad Build(const CSymbolConfig& symbol, const COleDateTime& now) const;

    // The data types as the order's bit mask.
    std::uint32_t DataTypes() const;

    // Turns the range's local dates into UTC by the machine's zone, found by its standard-time
    // name; false (dates unchanged) when the list does not know that zone.
    static bool ConvertRangeToUtc(SDownloadSettings& settings, const CTimeZoneList& zones,
                                  const std::string& machineStandardName);

private:
    void FillDirect(SIBLoad& order) const;
    void FillText(SIBLoad& order) const;
    static void FillSymbol(SIBLoad& order, const CSymbolConfig& symbol);

    const SDownloadSettings& m_settings;
    std::uint32_t m_mode;
};
