#pragma once

#include <cstdint>
#include <string_view>

// The field keywords a reference may carry after its symbol name ("AAA.ask"), with the codes
// the price callback receives. A reference without a keyword, or with "default", gets
// kCalcNoField.
inline constexpr std::int32_t kCalcNoField = -1;

// The code of a keyword, compared without regard to letter case; false when the text is no
// keyword.
bool FindCalcFieldCode(std::string_view keyword, std::int32_t& code);

// The keyword of a code ("ask" for 0, "default" for kCalcNoField); empty for any other code.
std::string_view GetCalcFieldKeyword(std::int32_t code);
