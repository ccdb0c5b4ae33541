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

bool Fill(CQuoriantRTDoc& document, const std::string& libraryPath, const std::string& added)
{
    CSymbolConfig filtered;
    if (!document.GetSymbol("MSFT", filtered)) {
        return false;
    }
    UseFilter(filtered, libraryPath);
    CSymbolConfig dropped = filtered;
    dropped.tsSymbol = added;
    dropped.vendorSymbol = added;
    dropped.contract.symbol = added;
    return document.UpdateSymbol("MSFT", filtered) && document.AddSymbol(dropped);
}

}  // namespace

bool WriteFilteredSymbolSet(const std::string& installFolder, const std::string& samplePath,
                            const std::string& libraryPath, const std::string& path, std::string& error,
                            const std::string& added)
{
    return zorv_driver::WriteEditedSampleSet(
        installFolder, samplePath, path, [&](CQuoriantRTDoc& document) { return Fill(document, libraryPath, added); },
        error);
}

}  // namespace zorv_e2e
