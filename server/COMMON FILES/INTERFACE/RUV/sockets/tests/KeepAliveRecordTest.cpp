#include "server/COMMON FILES/INTERFACE/RUV/sockets/KeepAliveRecord.h"

#include <gtest/gtest.h>

namespace {

TEST(KeepAliveRecordTest, IsTheFixedThirtyTwoBytes)
{
    const CKeepAliveRecord::Bytes expected = {
        'D', 'B', 'C', 'Q', 'S', 'H', 'd', 'r', '0', '2', '0', '0',  // tag
        0x03, 0xe1, 0xf5, 0x05,                                      // 100000003
        32, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0,
    };
    EXPECT_EQ(expected, CKeepAliveRecord::Build());
}

}  // namespace
