#pragma once

#include "lookup/records/TIbContract.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class TIbByteSource;

// Reads the messages TWS sends to the lookup tool's protocol: NUL-terminated text fields with
// nothing between messages, so every message is read field by field to find where the next
// begins. Contract data becomes a contract; every other known message is read past.
//
// Anything that would leave the reader out of step with the stream raises Exception: a failed
// read, an integer field that is not an integer, an unknown or missing message id, a field
// longer than kMaxFieldLength, a row count beyond kMaxRows. The caller then drops the connection.
class TIbMessageReader {
public:
    static constexpr std::size_t kMaxFieldLength = 4096;
    static constexpr std::int32_t kMaxRows = 100000;
    static constexpr int kContractData = 10;

    struct Message {
        int Id = 0;
        std::optional<TIbContract> Contract;  // contract data only
    };

    // `showMessage` is told about a number field that could not be read (the field reads as 0).
    TIbMessageReader(TIbByteSource& source, int serverVersion, std::function<void(const std::string&)> showMessage);

    void SetServerVersion(int serverVersion) { FServerVersion = serverVersion; }

    std::string ReadStr();
    std::int32_t ReadInt();
    double ReadDouble();
    bool ReadBool() { return ReadInt() != 0; }
    // The id of the next message: -1 for an empty field.
    int ReadMsgId();

    Message ProcessMessage();

private:
    void SkipFields(const char* kinds);
    TIbContract ProcessContractData();
    void ReadOpenOrder();
    void ReadHistoricalData();

    TIbByteSource& FSource;
    int FServerVersion;
    std::function<void(const std::string&)> FShowMessage;
};
