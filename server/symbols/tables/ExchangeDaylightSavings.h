#pragma once

#include "framework/afx/OleDateTime.h"

#include <array>
#include <cstdint>
#include <string>

class CArchive;

// The daylight-saving rule of one exchange. It travels inside the exchange record; the server
// carries the rule to whoever imports symbols of that exchange but never applies it itself.
// The meaning of the values is documented with the shipped tables (server/symbols/tables/data).
class CExchangeDaylightSavings {
public:
    static constexpr int kRuleFlagCount = 3;
    static constexpr int kRuleValueCount = 11;
    // Written in front of every stored rule; loading reads it and does not check it.
    static constexpr const char* kStoredVersion = "1.0.0.2";

    CExchangeDaylightSavings();
    CExchangeDaylightSavings(const CExchangeDaylightSavings& other) = default;
    CExchangeDaylightSavings(CExchangeDaylightSavings&& other) noexcept = default;
    // Takes the name and the rule; the date and the file name stay.
    CExchangeDaylightSavings& operator=(const CExchangeDaylightSavings& other);
    CExchangeDaylightSavings& operator=(CExchangeDaylightSavings&& other) noexcept = default;
    virtual ~CExchangeDaylightSavings() = default;

    // The rule is stored twice with its date three times in each copy; loading keeps the last
    // value read of every field.
    void Serialize(CArchive& ar);

    std::array<std::int32_t, kRuleFlagCount> ruleFlags;
    std::string name;
    std::string fileName;
    COleDateTime date;
    std::array<std::int32_t, kRuleValueCount> ruleValues;

private:
    void Store(CArchive& ar) const;
    void Load(CArchive& ar);
    void StoreCopy(CArchive& ar) const;
    void LoadCopy(CArchive& ar);
};
