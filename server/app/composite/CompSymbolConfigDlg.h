#pragma once

#include "framework/afx/Dialog.h"
#include "framework/controls/ButtonST.h"
#include "server/feed/options/RegistryOptionsSet.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class CFormula;

// "Price calculation formula": the formula of one price type of a composite. OK verifies the
// text, recompiles *m_pFormula with it and answers the chosen type in m_priceType.
class CCompSymbolConfigDlg : public CDialog {
public:
    explicit CCompSymbolConfigDlg(CWnd* parent = nullptr);

    BOOL VerifyFormula(BOOL silent);

    const std::vector<std::string>* m_pSymbolNames = nullptr;
    CRegistryOptionsSet options;
    std::uint32_t m_priceType = 0xFFFFFFFFu;
    std::vector<std::uint32_t> m_usedPriceTypes;
    CFormula* m_pFormula = nullptr;
    std::string m_formulaText;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnButtonClicked(UINT id) override;

private:
    void FillPriceTypes() const;
    void OnInsertSymbol();
    const std::vector<std::string>& Names() const;

    std::array<CButtonST, 3> m_buttons;
};
