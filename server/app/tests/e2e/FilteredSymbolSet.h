#pragma once

#include <string>

namespace zorv_e2e {

// A copy of the sample symbol set in which MSFT and `added` (XYZ unless named), a stock of the
// same template that the sample does not have, pass their updates through the data-filter
// library at `libraryPath`; the other symbols use none. Written with the document's own code,
// as the symbol editor stores a filter library. False, with the reason, when it could not be
// made.
bool WriteFilteredSymbolSet(const std::string& installFolder, const std::string& samplePath,
                            const std::string& libraryPath, const std::string& path, std::string& error,
                            const std::string& added = "XYZ");

}  // namespace zorv_e2e
