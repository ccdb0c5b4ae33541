// The platform's exchange names; a name's index is the exchange code the supplier expects.
#pragma once

#include <cstddef>

namespace ExchangeTable {

constexpr int Count = 195;

// The name stored under a code (0 to 194), or nullptr outside the table.
const char* NameOf(int code);

// The exchange code of an 8-bit name compared without case (ASCII rules), first match wins;
// "FOREX" stands for the code of "CFOREX". -1 when the table does not hold the name.
int ExchangeCodeFromName(const char* name);

}  // namespace ExchangeTable
