#pragma once

#include "server/feed/timezones/TimeZoneInfo.h"

// The machine's own time zone with its daylight rules, as Windows reports it now.
TimeZoneInfo MachineTimeZone();
