#include "neighbours/zorvcalc/CalcFieldKeywords.h"

#include <cctype>

namespace {

struct SKeyword {
    std::int32_t code;
    std::string_view text;
};

constexpr SKeyword kKeywords[] = {
    {0, "ask"},           {1, "bid"},          {2, "trade"},         {3, "oi"},
    {4, "previousdayclose"}, {5, "open"},      {6, "high"},          {7, "low"},
    {8, "sessionvolume"}, {9, "tradevolume"},  {10, "asksize"},      {11, "bidsize"},
    {kCalcNoField, "default"},
};

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool FindCalcFieldCode(std::string_view keyword, std::int32_t& code)
{
    for (const SKeyword& entry : kKeywords) {
        if (EqualsIgnoringCase(keyword, entry.text)) {
            code = entry.code;
            return true;
        }
    }
    return false;
}

std::string_view GetCalcFieldKeyword(std::int32_t code)
{
    for (const SKeyword& entry : kKeywords) {
        if (entry.code == code) {
            return entry.text;
        }
    }
    return {};
}
