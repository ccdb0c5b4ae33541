// A filter library that fails loses its update and is not called again.
#include "server/app/engine/FilterCallGuard.h"

#include <gtest/gtest.h>

namespace {

std::int32_t Keep(void*)
{
    return 1;
}

std::int32_t Faulting(void*)
{
    return 0;
}

TEST(FilterCallGuard, AFaultDropsTheUpdateAndDisablesOnlyThatLibrary)
{
    int calls = 0;
    std::vector<PFNDOFILTER> disabled;
    CFilterCallGuard guard(
        [&](PFNDOFILTER entry, std::uint8_t* record) -> std::optional<std::int32_t> {
            ++calls;
            if (entry == &Faulting) {
                return std::nullopt;  // what the platform's guard reports for a fault
            }
            return entry(record);
        },
        [&](PFNDOFILTER entry) { disabled.push_back(entry); });
    std::uint8_t record[348] = {};

    EXPECT_EQ(guard.Call(&Keep, record), 1);
    EXPECT_EQ(guard.Call(&Faulting, record), 0) << "the faulting call's update is dropped";
    EXPECT_TRUE(guard.IsDisabled(&Faulting));
    EXPECT_EQ(guard.Call(&Faulting, record), 1) << "then it passes as for a library not loaded";
    EXPECT_EQ(disabled, std::vector<PFNDOFILTER>{&Faulting}) << "reported once, when disabled";
    EXPECT_EQ(calls, 2) << "a disabled library is never called";
    EXPECT_EQ(guard.Call(&Keep, record), 1);
    EXPECT_FALSE(guard.IsDisabled(&Keep));
}

}  // namespace
