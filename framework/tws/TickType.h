#pragma once

// The kind of a market-data tick. The underlying type is fixed, so every number TWS sends is a
// valid value, including those not named here.
enum TickType : int {
    BID_SIZE = 0,
    BID = 1,
    ASK = 2,
    ASK_SIZE = 3,
    LAST = 4,
    LAST_SIZE = 5,
    HIGH = 6,
    LOW = 7,
    VOLUME = 8,
    CLOSE = 9,
    OPEN = 14,
    NOT_SET = -1,
};
