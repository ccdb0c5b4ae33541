#pragma once

// One market-data tick the simulator sends: a price (TICK_PRICE, with the size it carries) or
// a size alone (TICK_SIZE).
struct SimTick {
    int kind = 0;
    bool isPrice = true;
    double price = 0.0;
    long long size = 0;
};
