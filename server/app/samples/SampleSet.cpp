#include "server/app/samples/SampleSet.h"

#include "framework/afx/MessageBox.h"
#include "server/app/symbolsheet/CategoryChoices.h"
#include "server/app/symbolsheet/SecurityTypeTable.h"
#include "server/symbols/document/QuoriantRTDoc.h"
#include "server/symbols/tables/BrackenfoldArrayTemplate.h"
#include "server/symbols/tables/VendorCategory.h"

#include <memory>
#include <utility>

namespace {

struct SSampleContract {
    const char* name;
    const char* secType;
    const char* exchange;
    const char* expiry;
    const char* exchangeText;
    std::uint32_t exchangeId;
};

// The exchange texts and numbers are those of the shipped exchange table.
const SSampleContract kContracts[] = {
    {"MSFT", "STK", "SMART", "", "SMART", 200},
    {"AAPL", "STK", "SMART", "", "SMART", 200},
    {"IBM", "STK", "SMART", "", "SMART", 200},
    {"ES", "FUT", "GLOBEX", "202612", "GLOBEX", 5},
};

// The shipped category whose code the symbol sheet reads as `secType`: the sheet takes the
// contract type, its checks and its fields from the code alone, so a stock stored with a
// future's code opens as a future and is refused for want of an expiry.
const CVendorCategory* FindCategory(const std::vector<CVendorCategory>& categories, const std::string& secType)
{
    for (const CVendorCategory& category : categories) {
        const auto row = CSecurityTypeTable::FindByCode(category.code);
        if (row && secType == row->typeText) {
            return &category;
        }
    }
    return nullptr;
}

CSymbolConfig MakeSymbol(const SSampleContract& sample, const CVendorCategory& category,
                         const CCollectionTemplate& stock)
{
    CSymbolConfig config;
    const bool future = std::string(sample.secType) == "FUT";
    config.tsSymbol = future ? std::string(sample.name) + " " + sample.expiry : sample.name;
    config.vendorSymbol = sample.name;
    config.templateName = stock.name;
    config.collectionTemplate = stock;
    // As the sheet's "Category:" list stores a chosen category.
    config.securityTypeCode = category.code;
    config.symbolType = CCategoryChoices::ShownName(category.name);
    config.securityTypeName = config.symbolType;
    config.exchange = sample.exchangeText;
    config.exchangeId = sample.exchangeId;
    config.contract.symbol = sample.name;
    config.contract.secType = sample.secType;
    config.contract.exchange = sample.exchange;
    config.contract.currency = "USD";
    config.contract.expiry = sample.expiry;
    return config;
}

}  // namespace

bool CSampleSet::Fill(CQuoriantRTDoc& document, const std::vector<CVendorCategory>& categories, std::string& error)
{
    const CCollectionTemplate* stock = nullptr;
    auto& templates = document.GetTemplates();
    for (int i = 0; i < templates.GetCount(); ++i) {
        if (templates[i].name == kTemplateName) {
            stock = &templates[i];
        }
    }
    if (stock == nullptr) {
        error = std::string("the template \"") + kTemplateName + "\" is missing";
        return false;
    }
    for (const SSampleContract& sample : kContracts) {
        const CVendorCategory* category = FindCategory(categories, sample.secType);
        if (category == nullptr) {
            error = std::string("no category of the type ") + sample.secType + " in zorv\\zorv.vcb";
            return false;
        }
        if (!document.AddSymbol(MakeSymbol(sample, *category, *stock))) {
            error = std::string("the symbol ") + sample.name + " was refused";
            return false;
        }
    }
    // One formula for every price type, computed as its components' quotes arrive. Only its
    // text is stored: the server compiles it with the formula library when it opens the set,
    // and the writer runs where there is none.
    auto composite = std::make_unique<CFormulaSymbol>();
    composite->tsSymbol = kCompositeName;
    composite->vendorSymbol = kCompositeName;
    composite->symbolType = "COMPOSITE";
    composite->formulaMode = 0;
    composite->calcMode = 0;
    composite->commonText = kCompositeFormula;
    return document.GetFormulaEngine().AddSymbol(std::move(composite));
}

bool CSampleSet::Write(const std::string& installFolder, const std::string& path, std::string& error)
{
    return Save(
        installFolder, path,
        [&installFolder](CQuoriantRTDoc& document, std::string& why) {
            const CBrackenfoldArrayTemplate<CVendorCategory> categories(installFolder);
            return Fill(document, categories.items, why);
        },
        error);
}

bool CSampleSet::Save(const std::string& installFolder, const std::string& path,
                      const std::function<bool(CQuoriantRTDoc&, std::string& error)>& build, std::string& error)
{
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
        if (build(document, error) && boxes.empty()) {
            written = document.OnSaveDocument(path);
        }
    }
    afx::SetMessageBoxHandler(previous);
    if (!boxes.empty()) {
        error += (error.empty() ? "" : "\n") + boxes;
        return false;
    }
    if (!written && error.empty()) {
        error = path + " cannot be written";
    }
    return written;
}
