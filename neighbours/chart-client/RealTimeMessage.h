#pragma once

#include <cstdint>
#include <string>

// One record from the real-time server, decoded.
struct RealTimeMessage {
    enum class Type {
        echo,    // the answer to our authorisation record
        status,  // the status frame
        quote,   // kind 18296
        trade,   // kind 18016
        update,  // a per-client frame that is neither quote nor trade
        frame,   // any other frame
        record,  // any other "DBC" record (keep-alive)
    };

    // Second .. year of the quote's time (UTC); all -1 when the server could not take it.
    struct Time {
        int second = -1;
        int minute = -1;
        int hour = -1;
        int day = -1;
        int month = -1;
        int year = -1;
        bool IsValid() const { return second >= 0 && minute >= 0 && hour >= 0 && day > 0 && month > 0 && year >= 0; }
    };

    Type type = Type::frame;
    std::uint32_t length = 0;
    // Frames: command, client word (the server's send count) and time sent (UTC seconds).
    std::uint32_t command = 0;
    std::uint32_t clientWord = 0;
    std::uint32_t sentTime = 0;
    // The echo's server version, or the status frame's title.
    std::string text;

    // Quotes, trades and updates.
    std::string symbol;
    // A frame addressed to this client alone (a MYGENERALDWORD) rather than a broadcast.
    bool perClient = false;
    std::uint16_t mask = 0;
    std::int32_t tradePrice = 0;
    std::int32_t bid = 0;
    std::int32_t ask = 0;
    std::int32_t high = 0;
    std::int32_t low = 0;
    std::int32_t open = 0;
    std::int32_t previousClose = 0;
    std::int32_t change = 0;
    // 0 when the price-scale code names no divisor.
    std::uint32_t tradeDivisor = 0;
    std::uint32_t askBidDivisor = 0;
    std::uint32_t tradeVolume = 0;
    std::uint32_t sessionVolume = 0;
    std::uint32_t bidSize = 0;
    std::uint32_t askSize = 0;
    Time time;
};
