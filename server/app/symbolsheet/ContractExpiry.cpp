#include "server/app/symbolsheet/ContractExpiry.h"

#include "framework/afx/OleDateTime.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace {

bool AllDigits(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

int Number(const std::string& digits) { return digits.empty() ? 0 : std::atoi(digits.c_str()); }

}  // namespace

char CContractExpiry::MonthLetter(int month)
{
    static const char kLetters[] = "FGHJKMNQUVXZ";
    return month >= 1 && month <= 12 ? kLetters[month - 1] : '?';
}

bool CContractExpiry::HasMonthCode(const std::string& expiry) { return expiry.size() == 6 || expiry.size() == 8; }

std::string CContractExpiry::MonthCode(const std::string& expiry)
{
    if (!HasMonthCode(expiry)) {
        return {};
    }
    const std::string month = expiry.substr(4, 2);
    const char letter = AllDigits(month) ? MonthLetter(Number(month)) : '?';
    return std::string(1, letter) + expiry[3];
}

bool CContractExpiry::IsValidDate(const std::string& expiry)
{
    if (!HasMonthCode(expiry) || !AllDigits(expiry)) {
        return false;
    }
    const int year = Number(expiry.substr(0, 4));
    const int month = Number(expiry.substr(4, 2));
    const int day = std::max(1, Number(expiry.substr(6)));
    COleDateTime date;
    return date.SetDate(year, month, day) == 0;
}
