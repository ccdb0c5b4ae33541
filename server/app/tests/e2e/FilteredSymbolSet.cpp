#include "server/app/tests/e2e/FilteredSymbolSet.h"

#include "server/app/tests/EditedSampleSet.h"
#include "server/symbols/document/QuoriantRTDoc.h"

namespace zorv_e2e {

namespace {

void UseFilter(CSymbolConfig& symbol, const std::string& libraryPath)
{
    symbol.useDataFilter = 1;
    symbol.dataFilter = CDataDll();
    symbol.dataFilter.name = "DropSymbolFilter";
    symbol.dataFilter.path = libraryPath;
}

bool Fill(CQuoriantRTDoc& document, const std::string& libraryPath, const std::vector<std::string>& filtered,
          const std::string& added)
{
    CSymbolConfig symbol;
    for (const std::string& name : filtered) {
        if (!document.GetSymbol(name, symbol)) {
            return false;
        }
        UseFilter(symbol, libraryPath);
        if (!document.UpdateSymbol(name, symbol)) {
            return false;
        }
    }
    if (added.empty()) {
        return true;
    }
    if (!document.GetSymbol("MSFT", symbol)) {
        return false;
    }
    UseFilter(symbol, libraryPath);
    symbol.tsSymbol = added;
    symbol.vendorSymbol = added;
    symbol.contract.symbol = added;
    return document.AddSymbol(symbol);
}

}  // namespace

bool WriteFilteredSymbolSet(const std::string& installFolder, const std::string& samplePath,
                            const std::string& libraryPath, const std::string& path, std::string& error,
                            const std::vector<std::string>& filtered, const std::string& added)
{
    return zorv_driver::WriteEditedSampleSet(
        installFolder, samplePath, path,
        [&](CQuoriantRTDoc& document) { return Fill(document, libraryPath, filtered, added); }, error);
}

}  // namespace zorv_e2e
