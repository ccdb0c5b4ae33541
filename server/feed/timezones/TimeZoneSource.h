#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Where a time-zone list comes from: the registry's list of zones in the Windows build, a
// fixture in tests. It hands over the raw values; CTimeZoneList decides what they mean.
class CTimeZoneSource {
public:
    // The values of one zone's key; a flag is false when the value could not be read.
    struct ZoneValues {
        bool hasTzi = false;
        std::vector<std::uint8_t> tzi;
        bool hasDisplay = false;
        std::string display;
        bool hasStd = false;
        std::string standardName;
    };

    virtual ~CTimeZoneSource() = default;

    // Appends the zones' key names in the source's order; false when there is no list.
    virtual bool ListZoneKeys(std::vector<std::string>& keyNames) = 0;
    // Reads the values of one zone; false when its key cannot be opened.
    virtual bool ReadZone(const std::string& keyName, ZoneValues& values) = 0;
};
