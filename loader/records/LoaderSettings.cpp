#include "loader/records/LoaderSettings.h"

#include "server/feed/options/OptionValues.h"

#include <algorithm>
#include <cstdlib>

namespace {

std::uint32_t Within(std::uint32_t value, std::uint32_t low, std::uint32_t high)
{
    return std::clamp(value, low, high);
}

}  // namespace

CLoaderSettings CLoaderSettings::FromOptions(const COptionValues& options)
{
    CLoaderSettings s;
    s.m_host = options.m_host;
    s.m_port = options.m_port;
    s.m_clientId = static_cast<std::int32_t>(options.m_clientId);
    s.m_ruvSysTrace = options.m_ruvSysTrace != 0;
    s.m_sysLogLevel = options.m_sysLogLevel;
    s.m_fnkTickBarType = options.m_fnkTickBarType;
    s.m_fnkTickVol = options.m_fnkTickVol;
    s.m_fnkBarFrame = options.m_fnkBarFrame;
    s.m_fnkTickFrame = options.m_fnkTickFrame;
    s.m_fnkDayFrame = options.m_fnkDayFrame;
    s.m_fnkDataRetryCount = options.m_fnkDataRetryCount;
    s.m_fnkTimerCkeckFrame = options.m_fnkTimerCkeckFrame;
    s.m_fnkCorrectRequestZone = options.m_fnkCorrectRequestZone;
    s.m_fnkCorrectDayBarTime = options.m_fnkCorrectDayBarTime;
    s.Normalize();
    return s;
}

double CLoaderSettings::PacingScaleFrom(const char* text)
{
    if (text == nullptr || *text == '\0') {
        return 1.0;
    }
    char* end = nullptr;
    const double scale = std::strtod(text, &end);
    // Anything but a plain number in range (NaN included) leaves the broker's own pacing.
    return *end == '\0' && scale >= kMinPacingScale && scale <= 1.0 ? scale : 1.0;
}

void CLoaderSettings::Normalize()
{
    if (m_fnkBarFrame == 0) {
        m_fnkBarFrame = 5;
    }
    if (m_fnkTickFrame == 0) {
        m_fnkTickFrame = 1;
    }
    if (m_fnkDayFrame == 0) {
        m_fnkDayFrame = 5;
    }
    m_fnkBarFrame = Within(m_fnkBarFrame, 1, kMaxFrameDays);
    m_fnkDayFrame = Within(m_fnkDayFrame, 1, kMaxFrameDays);
    m_fnkTickFrame = Within(m_fnkTickFrame, 1, kMaxTickFrame);
    if (m_fnkTickBarType < 1 || m_fnkTickBarType > 16) {
        m_fnkTickBarType = kDefaultTickBarType;
    }
    m_fnkTickVol = std::min<std::uint32_t>(m_fnkTickVol, 2);
    m_fnkCorrectDayBarTime = std::min<std::uint32_t>(m_fnkCorrectDayBarTime, 2);
    // Retries are counted with one more for the reconnect; keep the sum far from wrapping.
    m_fnkDataRetryCount = std::min<std::uint32_t>(m_fnkDataRetryCount, 100);
    m_deadRequestCheckTime = std::clamp<std::int32_t>(m_deadRequestCheckTime, 1, 24 * 3600);
    if (m_exportTextPath.empty() || m_exportTextPath.back() != '\\') {
        m_exportTextPath += '\\';
    }
}
