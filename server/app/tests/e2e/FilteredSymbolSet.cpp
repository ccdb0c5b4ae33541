#include "server/app/tests/e2e/FilteredSymbolSet.h"

#include "framework/afx/MessageBox.h"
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
    // A box from the document means the set is not what the test needs.
    std::string boxes;
    const auto previous = afx::SetMessageBoxHandler([&boxes](const std::string& text, unsigned) {
        boxes += text + "\n";
        return afx::kIdOk;
    });
    bool written = false;
    {
        SDocumentServices services;
        services.installPath = [installFolder] { return installFolder; };
        services.setCurrentDirectory = [](const std::string&) { return true; };
        CQuoriantRTDoc document(std::move(services));
        if (!document.OnOpenDocument(samplePath)) {
            error = samplePath + " could not be opened";
        } else if (!Fill(document, libraryPath, added)) {
            error = "the filtered symbols were refused";
        } else {
            written = document.OnSaveDocument(path);
            error = written ? std::string() : path + " could not be written";
        }
    }
    afx::SetMessageBoxHandler(previous);
    error += boxes;
    return written && boxes.empty();
}

}  // namespace zorv_e2e
