#pragma once

#include "framework/vcl/TMemoryStream.h"

#include <string>

// Builds what the lookup tool sends to TWS: fields of text, each ending in one NUL, gathered in
// a buffer that the socket sends whole.
class TIbRequestWriter {
public:
    static constexpr const char* kClientVersion = "20";
    // From this server version the contract details request carries the multiplier.
    static constexpr int kMultiplierVersion = 15;

    // A field ends at the first NUL, so a text holding one cannot smuggle in further fields.
    void SendStr(const std::string& text);
    void SendInt(long long value);

    void ContractDetailsRequest(const std::string& symbol, const std::string& secType, int serverVersion);

    // The bytes gathered so far; the buffer is emptied.
    std::string Take();

private:
    TMemoryStream FStream;
};
