#pragma once

#include "framework/afx/PropertyPage.h"
#include "framework/controls/ButtonST.h"
#include "server/feed/options/RegistryOptionsSet.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class CFormula;
class CFormulaSymbol;

// The formula page "Symbol configuration" of the composite-symbol sheet: the composite's
// name, whether it is active, and either one formula for all price types or a list of
// formulas, one per price type. Reads the composite when shown and writes it when left; the
// checks and the list's buttons are CCompositePageRules'.
class CCompSymbolConfigPage : public CPropertyPage {
public:
    CCompSymbolConfigPage();

    // Runs the price-type formula dialog on `formula`; true for OK with the chosen type in
    // `priceType`.
    BOOL EditFormulaDialog(CFormula* formula, std::uint32_t& priceType);
    BOOL VerifyFormulas(BOOL silent);

    std::vector<std::string> m_symbolNames;
    CRegistryOptionsSet options;
    CFormulaSymbol* m_pSymbol = nullptr;
    int m_formulaMode = -1;
    std::string m_formulaText;
    std::string m_symbolName;
    int m_active = 0;

protected:
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnButtonClicked(UINT id) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    void ShowComposite();
    void FillFormulaList() const;
    void EnableGroups(bool commonGroup, bool listGroup) const;
    void OnSameFormula();
    void OnFormulaPerType();
    void OnSymbolActive();
    void OnInsertSymbol();
    void OnListButton(UINT id);
    // The price-type key of the selected row; false when no row is selected.
    bool SelectedKey(std::uint32_t& key) const;
    bool Trace() const { return options.m_ruvSysTrace != 0; }

    std::array<CButtonST, 7> m_buttons;
};
