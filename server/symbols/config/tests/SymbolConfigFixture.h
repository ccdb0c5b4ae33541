#pragma once

#include "server/symbols/config/SymbolConfig.h"

#include <cstdint>
#include <string>
#include <vector>

// A symbol configuration with a distinct, non-default value in every stored field, and its
// archive form built byte by byte for each stored version. Levels 1 to 9 stand for "3.0.0.1"
// to "3.0.0.9", level 10 for the current form.
namespace symbolfixture {

CSymbolConfig MakeFilled();

std::vector<std::uint8_t> BuildRecord(const std::string& version, int level, std::uint32_t reservedWord);

// Checks every stored field of `loaded`: fields the level carries must equal `filled`, the
// others must still equal `untouched`.
void ExpectStoredFields(const CSymbolConfig& loaded, const CSymbolConfig& filled, const CSymbolConfig& untouched,
                        int level);

}  // namespace symbolfixture
