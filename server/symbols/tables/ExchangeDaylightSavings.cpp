#include "server/symbols/tables/ExchangeDaylightSavings.h"

#include "framework/afx/Archive.h"

namespace {

// Rule values 3 to 10 are stored as one run inside each copy of the rule.
constexpr int kRunFirst = 3;
constexpr int kDateRepeats = 3;

}  // namespace

CExchangeDaylightSavings::CExchangeDaylightSavings()
    : ruleFlags{0, 1, 1}, fileName("zorv\\zorv.sdb"), ruleValues{0, 31, 31, 0, -1, 10, 1, -1, 4, 1, 0}
{
}

CExchangeDaylightSavings& CExchangeDaylightSavings::operator=(const CExchangeDaylightSavings& other)
{
    if (this != &other) {
        name = other.name;
        ruleFlags = other.ruleFlags;
        ruleValues = other.ruleValues;
    }
    return *this;
}

void CExchangeDaylightSavings::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        Store(ar);
    } else {
        Load(ar);
    }
}

void CExchangeDaylightSavings::Store(CArchive& ar) const
{
    ar << kStoredVersion;
    StoreCopy(ar);
    StoreCopy(ar);
    ar << ruleValues[1] << ruleValues[2] << ruleFlags[1] << ruleFlags[2] << ruleFlags[0];
}

void CExchangeDaylightSavings::Load(CArchive& ar)
{
    std::string storedVersion;
    ar >> storedVersion;
    LoadCopy(ar);
    LoadCopy(ar);
    ar >> ruleValues[1] >> ruleValues[2] >> ruleFlags[1] >> ruleFlags[2] >> ruleFlags[0];
}

void CExchangeDaylightSavings::StoreCopy(CArchive& ar) const
{
    ar << ruleValues[0] << name;
    for (int i = kRunFirst; i < kRuleValueCount; ++i) {
        ar << ruleValues[i];
    }
    for (int i = 0; i < kDateRepeats; ++i) {
        ar << date;
    }
}

void CExchangeDaylightSavings::LoadCopy(CArchive& ar)
{
    ar >> ruleValues[0] >> name;
    for (int i = kRunFirst; i < kRuleValueCount; ++i) {
        ar >> ruleValues[i];
    }
    for (int i = 0; i < kDateRepeats; ++i) {
        ar >> date;
    }
}
