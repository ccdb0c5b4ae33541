#include "server/feed/helpers/DateFormats.h"

#include "server/feed/helpers/LocaleDateReader.h"
#include "server/feed/helpers/TracePlatform.h"

namespace {

constexpr const char* kStrftimeDefault = "%d/%m/%Y";
constexpr const char* kDisplayDefault = "d/m/Y";

std::string StrftimeDatePart(const ILocaleDateReader& locale)
{
    const std::optional<int> order = locale.ReadDateOrder();
    const std::optional<std::string> sep = locale.ReadDateSeparator();
    if (!order || !sep) {
        return kStrftimeDefault;
    }
    switch (*order) {
    case 0:
        return "%m" + *sep + "%d" + *sep + "%Y";
    case 1:
        return "%d" + *sep + "%m" + *sep + "%Y";
    case 2:
        return "%Y" + *sep + "%m" + *sep + "%d";
    default:
        return kStrftimeDefault;
    }
}

std::string DatePart(const ILocaleDateReader& locale, bool strftimeForm)
{
    if (strftimeForm) {
        return StrftimeDatePart(locale);
    }
    return locale.ReadShortDatePicture().value_or(kDisplayDefault);
}

}  // namespace

std::string GetTimeOnlyFormat(bool strftimeForm)
{
    return strftimeForm ? "%H:%M:%S" : "HH:mm:ss";
}

std::string MakeDateTimeFormat(const ILocaleDateReader& locale, bool strftimeForm)
{
    return DatePart(locale, strftimeForm) + " " + GetTimeOnlyFormat(strftimeForm);
}

std::string MakeDateOnlyFormat(const ILocaleDateReader& locale, bool strftimeForm)
{
    return DatePart(locale, strftimeForm);
}

std::string GetDateTimeFormat(bool strftimeForm)
{
    return MakeDateTimeFormat(*feed_platform::CreateLocaleDateReader(), strftimeForm);
}

std::string GetDateOnlyFormat(bool strftimeForm)
{
    return MakeDateOnlyFormat(*feed_platform::CreateLocaleDateReader(), strftimeForm);
}
