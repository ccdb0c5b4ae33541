#pragma once

#include <winsock2.h>
#include <windows.h>

#include <cstdint>

// Microseconds since the benchmark started, from the performance counter every thread of the
// process shares, so the harness's write time and a client's receipt time compare directly.
// Carried in a 32-bit word of the quote it wraps after 71 minutes, far beyond any run.
class CBenchClock {
public:
    CBenchClock()
    {
        ::QueryPerformanceFrequency(&m_frequency);
        ::QueryPerformanceCounter(&m_start);
    }

    std::uint32_t NowMicroseconds() const
    {
        LARGE_INTEGER now;
        ::QueryPerformanceCounter(&now);
        const long long ticks = now.QuadPart - m_start.QuadPart;
        return static_cast<std::uint32_t>(ticks / m_frequency.QuadPart * 1000000 +
                                          ticks % m_frequency.QuadPart * 1000000 / m_frequency.QuadPart);
    }

private:
    LARGE_INTEGER m_frequency{};
    LARGE_INTEGER m_start{};
};
