#pragma once

#include "framework/afx/PropertyPage.h"
#include "server/app/symbolsheet/ContractPageValues.h"
#include "server/app/symbolsheet/LookupContract.h"
#include "server/app/symbolsheet/SecurityTypeTable.h"
#include "server/feed/options/RegistryOptionsSet.h"
#include "server/symbols/config/CollectionTemplate.h"
#include "server/symbols/tables/BrackenfoldArrayTemplate.h"
#include "server/symbols/tables/VendorCategory.h"

#include <memory>

class CSymbolConfig;

// The contract page (caption "Symbol configuration"): the broker contract, the names, the
// category and the collection template, with the contract lookup through "plkp.dll". Its
// decisions are CContractPageRules'; the page moves values and enables controls.
class CSymbolConfigSymbolPageTws : public CPropertyPage {
public:
    CSymbolConfigSymbolPageTws();
    ~CSymbolConfigSymbolPageTws() override;

    // Called by the lookup library inside LOOKUPEX: stores the contract into the page the
    // lookup was started from. The callee removes the record from the stack.
    static std::int32_t LOOKUP_API LookupCallback(SLookupContract contract);

protected:
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnButtonClicked(UINT id) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CSymbolConfig* Config() const;
    void FillCategories();
    void FillTemplates();
    void ShowConfig();
    void OnCategoryChange();
    void OnTsSymbolLeft();
    void OnIbSymbolLeft();
    void ConstructTsSymbol();
    void OnSymbolLookup();
    void RunLookup(LookupExProc lookupEx);
    // Selects the category entry of `code` and applies its row; false when the list has none.
    bool SelectCategory(std::uint32_t code);
    void ApplyRow(const CSecurityTypeTable::Row& row);

    std::unique_ptr<CBrackenfoldArrayTemplate<CVendorCategory>> m_categories;
    std::unique_ptr<CBrackenfoldArrayTemplate<CCollectionTemplate>> m_templates;
    CRegistryOptionsSet m_options;
    HMODULE m_lookupModule = nullptr;
    SContractPageValues m_values;
};
