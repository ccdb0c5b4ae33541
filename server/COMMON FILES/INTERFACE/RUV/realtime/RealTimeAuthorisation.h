#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CRecordView;

// The authorisation record a client opens with, and the server's echo of it.
class CRealTimeAuthorisation {
public:
    // "DBCQS" at 0 and 468 or 172 in the word at 16 (the record's own length).
    static bool IsAuthorisation(const CRecordView& record);
    // The name at 20: up to its NUL, at most the 32 bytes of the field.
    static std::string GetClientName(const CRecordView& record);
    // The record with 4, 2, 0 at 60, 64, 68, the server's version text over the name and, in a
    // long record, 30000 at 262. Call only for an authorisation record.
    static std::vector<std::uint8_t> BuildEcho(const std::uint8_t* record, std::size_t length);
    // A client's record: the tag, the length, the name (at most 31 characters kept) and zeros.
    static std::vector<std::uint8_t> BuildRecord(const std::string& name, std::uint32_t length);
};
