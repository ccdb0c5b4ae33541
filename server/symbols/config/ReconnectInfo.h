#pragma once

#include "framework/afx/OleDateTime.h"

#include <cstddef>
#include <cstdint>

class CArchive;

// The "Reconnect when "No data"" rule of one symbol: a daily window (only the time of day of
// the two dates counts), the minutes without data, what to do, and the weekdays it applies on.
struct SReconnectInfo {
    enum Action : std::uint32_t { rerequestSymbol = 0, reconnectAll = 1, notify = 2 };

    static constexpr std::size_t kWordSize = 4;
    static constexpr std::size_t kDateSize = 12;  // u32 status + f64 day count
    // Two words after the listed fields pad the full form to its fixed 80 bytes; they are
    // written as 0 and skipped when read.
    static constexpr std::size_t kReservedWords = 2;
    // Full form: enabled, from, to, minutes, action, seven weekdays, two spares, reserved.
    static constexpr std::size_t kFormSize = kWordSize + 2 * kDateSize + (2 + 7 + 2 + kReservedWords) * kWordSize;
    // Short form of version "3.0.0.2": enabled, from, to, minutes, action, two spares.
    static constexpr std::size_t kShortFormSize = kWordSize + 2 * kDateSize + 4 * kWordSize;

    SReconnectInfo();

    // The full form.
    void Store(CArchive& ar) const;
    void Load(CArchive& ar);
    // The short form; the weekday flags keep their values.
    void LoadShort(CArchive& ar);

    std::uint32_t enabled = 0;
    COleDateTime fromTime;
    COleDateTime toTime;
    std::uint32_t minutes = 60;
    std::uint32_t action = rerequestSymbol;
    std::uint32_t sunday = 0;
    std::uint32_t monday = 1;
    std::uint32_t tuesday = 1;
    std::uint32_t wednesday = 1;
    std::uint32_t thursday = 1;
    std::uint32_t friday = 1;
    std::uint32_t saturday = 0;
    std::uint32_t spare1 = 0;
    std::uint32_t spare2 = 0;

protected:
    SReconnectInfo(const COleDateTime& from, const COleDateTime& to);

    // Everything of the full form after its first word.
    void StoreBody(CArchive& ar) const;
    void LoadBody(CArchive& ar);

private:
    void StoreWeekdays(CArchive& ar) const;
    void LoadWeekdays(CArchive& ar);
};

static_assert(SReconnectInfo::kFormSize == 80, "the full rule form is 80 bytes");
static_assert(SReconnectInfo::kShortFormSize == 44, "the short rule form is 44 bytes");
