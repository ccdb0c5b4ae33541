#pragma once

#include "framework/afx/OleDateTime.h"

// Turns a UTC time into the machine's local time with the zone rules in force at that time,
// so a quote from before a daylight-saving change shows the offset it had then.
class ILocalTime {
public:
    virtual ~ILocalTime() = default;
    // An invalid time stays invalid.
    virtual COleDateTime ToLocal(const COleDateTime& utc) const = 0;
};
