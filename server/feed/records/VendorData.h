#pragma once

#include "server/feed/records/VendorField.h"

#include <cstdint>
#include <string>
#include <vector>

class CArchive;

// What the feed thread makes of one tick: the subscribed contract and the values of the
// tick. The empty record that announces a lost connection travels the same way.
class CVendorData {
public:
    // The estimate's base and its share per field (besides the field's text).
    static constexpr std::uint32_t kBaseArchiveEstimate = 44;
    static constexpr std::uint32_t kFieldArchiveEstimate = 83;

    CVendorData() = default;
    CVendorData(const CVendorData&) = default;
    CVendorData& operator=(const CVendorData&) = default;
    virtual ~CVendorData() = default;

    // Writes or reads the archive form; reading replaces the fields. A failing archive or a
    // field text too long for its member raises CArchiveException.
    void Serialize(CArchive& ar);

    // The size a channel writer checks before it writes the record: the seven strings as
    // stored plus an estimate of the rest that is never below what is written.
    std::uint32_t GetArchiveSize() const;

    std::uint32_t m_firstWord = 0;
    std::uint32_t m_secondWord = 0;
    // The vendor symbol under which the symbol was advised.
    std::string m_symbol;
    std::vector<CVendorField> m_fields;
    std::string m_secType;
    std::string m_expiry;
    std::string m_exchange;
    std::string m_currency;
    double m_strike = 0.0;
    std::string m_right;
    std::string m_localSymbol;
};
