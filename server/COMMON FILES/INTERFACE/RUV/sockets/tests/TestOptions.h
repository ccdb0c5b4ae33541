#pragma once

// Sets the two trace options for one scope; objects built within it read them. They are written
// to a current-user key of this test program's own, never to the prefix's options, where a
// server that another test starts meanwhile would read them.

#include "server/feed/options/RegistryOptionsSet.h"
#include "server/feed/options/tests/PrivateCurrentUser.h"

#include <gtest/gtest.h>

#include <cstdint>

class CTestOptions {
public:
    CTestOptions(std::uint32_t ruvSysTrace, std::uint32_t sysLogLevel) : m_user("ruv_server_tests")
    {
        EXPECT_TRUE(m_user.IsActive()) << "the test's own current-user key could not be made";
        if (!m_user.IsActive()) {
            return;
        }
        CRegistryOptionsSet options;
        options.m_ruvSysTrace = ruvSysTrace;
        options.m_sysLogLevel = sysLogLevel;
        EXPECT_TRUE(options.SaveOptions());
    }

    CTestOptions(const CTestOptions&) = delete;
    CTestOptions& operator=(const CTestOptions&) = delete;

private:
    CPrivateCurrentUser m_user;
};
