#pragma once

#include <string>
#include <vector>

namespace zorv_e2e {

// A copy of the sample symbol set in which the sample's symbols named in `filtered` and, unless
// empty, `added` (a stock of the same template as MSFT that the sample does not have) pass
// their updates through the data-filter library at `libraryPath`; the other symbols use none.
// Written with the document's own code, as the symbol editor stores a filter library. False,
// with the reason, when it could not be made.
bool WriteFilteredSymbolSet(const std::string& installFolder, const std::string& samplePath,
                            const std::string& libraryPath, const std::string& path, std::string& error,
                            const std::vector<std::string>& filtered, const std::string& added = "");

}  // namespace zorv_e2e
