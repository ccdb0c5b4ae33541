#include "lookup/socket/TIbRequestWriter.h"

void TIbRequestWriter::SendStr(const std::string& text)
{
    const std::string field = text.substr(0, text.find('\0'));
    FStream.Write(field.c_str(), static_cast<std::int64_t>(field.size()) + 1);
}

void TIbRequestWriter::SendInt(long long value) { SendStr(std::to_string(value)); }

void TIbRequestWriter::ContractDetailsRequest(const std::string& symbol, const std::string& secType, int serverVersion)
{
    SendInt(9);
    SendInt(2);
    SendStr(symbol);
    SendStr(secType);
    SendStr("");  // expiry
    SendInt(0);   // strike
    SendStr("");  // right
    if (serverVersion >= kMultiplierVersion) {
        SendStr("");
    }
    SendStr("");  // exchange
    SendStr("");  // currency
    SendStr("");  // local symbol
}

std::string TIbRequestWriter::Take()
{
    std::string bytes = FStream.Bytes();
    FStream.Clear();
    return bytes;
}
