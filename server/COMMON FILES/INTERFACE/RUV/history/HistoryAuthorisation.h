#pragma once

#include "server/COMMON FILES/INTERFACE/RUV/history/HistoryProtocol.h"

#include <array>
#include <cstdint>
#include <string>

// The 468-byte authorisation record a history client opens with, and the server's echo.
class CHistoryAuthorisation {
public:
    using Record = std::array<std::uint8_t, ruv_history::kAuthorisationSize>;

    // The name at 20: up to its NUL, at most the 32 bytes of the field.
    static std::string GetClientName(const std::uint8_t* record);
    // The record as received with 5 at 64, the server's name and its NUL at 20 and 30000 at
    // 262: exactly the 468 bytes held, whatever the record's own length word says.
    static Record BuildEcho(const std::uint8_t* record);
};
