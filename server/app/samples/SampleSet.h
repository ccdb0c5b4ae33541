#pragma once

#include <functional>
#include <string>
#include <vector>

class CQuoriantRTDoc;
class CVendorCategory;

// The sample symbol set of the install folder ("samples\Sample.qvs"): three stocks routed
// through SMART in USD, an index future on GLOBEX, and one calculated symbol over the stocks.
// A first run and the screenshots open it; it is written with the document's own save code,
// so it is always a file the server reads.
class CSampleSet {
public:
    static constexpr const char* kFileName = "Sample.qvs";
    static constexpr const char* kTemplateName = "Stock";
    static constexpr const char* kCompositeName = "TECH AVERAGE";
    static constexpr const char* kCompositeFormula = "(MSFT + AAPL + IBM) / 3";

    // Builds the set over the install folder `installFolder` (its "user\zorv.itb" gives the
    // collection templates, its "zorv\zorv.vcb" the categories) and saves it at `path`. False, with the reason, when a template
    // is missing, the document complained or the file could not be written.
    static bool Write(const std::string& installFolder, const std::string& path, std::string& error);

    // Makes a document over `installFolder`, lets `build` fill it (false, with the reason in
    // `error`, when it cannot) and saves it at `path` with the document's own code. Any box the
    // document shows meanwhile means the set is not what it should be: false, with its text.
    static bool Save(const std::string& installFolder, const std::string& path,
                     const std::function<bool(CQuoriantRTDoc&, std::string& error)>& build, std::string& error);

private:
    // Adds the sample's symbols to an empty document, for storing, each with the code of the
    // shipped category of its contract type; false, with the reason, when a template or a
    // category is missing or a symbol was refused.
    static bool Fill(CQuoriantRTDoc& document, const std::vector<CVendorCategory>& categories, std::string& error);
};
