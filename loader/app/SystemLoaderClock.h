#pragma once

#include "loader/records/LoaderClock.h"

// The loader's clocks on the machine's own: local and UTC time, and the tick count.
class CSystemLoaderClock : public ILoaderClock {
public:
    COleDateTime LocalNow() override;
    COleDateTime UtcNow() override;
    int Milliseconds() override;
    std::uint64_t TickMs() override;

    // Local time minus UTC now, in whole minutes, from the machine's zone rules.
    static std::int32_t MeasureLocalZoneOffset();
};
