#pragma once

// Sets the two trace options in the test prefix's registry for one scope; objects built within
// it read them.

#include "server/feed/options/RegistryOptionsSet.h"

#include <cstdint>

class CTestOptions {
public:
    CTestOptions(std::uint32_t ruvSysTrace, std::uint32_t sysLogLevel)
    {
        m_previousTrace = m_options.m_ruvSysTrace;
        m_previousLevel = m_options.m_sysLogLevel;
        Store(ruvSysTrace, sysLogLevel);
    }

    ~CTestOptions() { Store(m_previousTrace, m_previousLevel); }

    CTestOptions(const CTestOptions&) = delete;
    CTestOptions& operator=(const CTestOptions&) = delete;

private:
    void Store(std::uint32_t ruvSysTrace, std::uint32_t sysLogLevel)
    {
        m_options.m_ruvSysTrace = ruvSysTrace;
        m_options.m_sysLogLevel = sysLogLevel;
        m_options.SaveOptions();
    }

    CRegistryOptionsSet m_options;
    std::uint32_t m_previousTrace = 0;
    std::uint32_t m_previousLevel = 0;
};
