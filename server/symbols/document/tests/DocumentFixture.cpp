#include "server/symbols/document/tests/DocumentFixture.h"

#include "framework/afx/Document.h"
#include "framework/afx/MessageBox.h"
#include "framework/testing/TestFolder.h"
#include "server/symbols/formulas/tests/CompositeBench.h"

namespace {

class CSilentLink : public ITracewellLink {
public:
    std::optional<std::uint32_t> FindViewer() override { return std::nullopt; }
    bool IsWindow(std::uint32_t) override { return false; }
    bool SendCopyData(std::uint32_t, const std::uint8_t*, std::size_t) override { return false; }
};

CCollectionTemplate StockTemplate()
{
    CCollectionTemplate stock;
    stock.name = "Stock";
    const std::pair<std::uint32_t, std::uint32_t> links[] = {
        {1, 16384}, {2, 8192}, {4, 32768}, {0, 4}, {3, 2}, {5, 32}, {8, 16}};
    for (const auto& [kind, bit] : links) {
        stock.links[kind] = {bit, kind};
    }
    return stock;
}

}  // namespace

void DocumentFixture::SetUp()
{
    formulatest::InstallFormulaLibrary();
    // A folder of its own for each test (Make numbers them), whatever the test's name holds.
    folder = test_folder::Make("symbols_document");
    ASSERT_FALSE(folder.empty());
    std::filesystem::create_directories(folder / "user");
    std::vector<CCollectionTemplate> templates{StockTemplate()};
    ASSERT_TRUE(CDocument::ReplaceFileBytes((folder / "user" / "zorv.itb").string(),
                                            brackenfold::StoreRecords(templates)));
    afx::SetMessageBoxHandler([this](const std::string& text, unsigned) {
        boxes.push_back(text);
        return afx::kIdOk;
    });
    doc = MakeDocument();
    ASSERT_TRUE(boxes.empty()) << boxes.front();
}

void DocumentFixture::TearDown()
{
    doc.reset();
    afx::SetMessageBoxHandler(nullptr);
    test_folder::Remove(folder);
}

std::unique_ptr<CQuoriantRTDoc> DocumentFixture::MakeDocument()
{
    SDocumentServices services;
    const std::string install = folder.string();
    services.installPath = [install] { return install; };
    services.setCurrentDirectory = [](const std::string&) { return true; };
    services.utcNow = [this] { return utcNow; };
    services.localNow = [this] { return localNow; };
    services.callFilter = [this](PFNDOFILTER entry, std::uint8_t* record) -> std::optional<std::int32_t> {
        if (duringFilter) {
            duringFilter();
        }
        if (filterFaults) {
            return std::nullopt;
        }
        return entry(record);
    };
    services.logLink = std::make_unique<CSilentLink>();
    return std::make_unique<CQuoriantRTDoc>(std::move(services));
}

CSymbolConfig DocumentFixture::Symbol(const std::string& name, const std::string& vendor)
{
    CSymbolConfig config;
    config.tsSymbol = name;
    config.vendorSymbol = vendor;
    config.templateName = "Stock";
    config.collectionTemplate = StockTemplate();
    config.contract.secType = "STK";
    config.contract.exchange = "SMART";
    config.contract.currency = "USD";
    return config;
}

CVendorData DocumentFixture::Record(const CSymbolConfig& config, std::vector<std::pair<std::uint32_t, double>> prices,
                                    std::vector<std::pair<std::uint32_t, std::uint32_t>> sizes)
{
    CVendorData record;
    record.m_symbol = config.vendorSymbol;
    record.m_secType = config.contract.secType;
    record.m_expiry = config.contract.expiry;
    record.m_exchange = config.contract.exchange;
    record.m_currency = config.contract.currency;
    record.m_strike = config.contract.strike;
    record.m_right = config.contract.right;
    record.m_localSymbol = config.contract.localSymbol;
    for (const auto& [kind, price] : prices) {
        CVendorField field;
        field.m_kind = kind;
        field.m_value = price;
        record.m_fields.push_back(field);
    }
    for (const auto& [kind, size] : sizes) {
        CVendorField field;
        field.m_kind = kind;
        field.m_size = size;
        record.m_fields.push_back(field);
    }
    return record;
}
