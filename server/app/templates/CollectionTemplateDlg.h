#pragma once

#include "framework/afx/Button.h"
#include "framework/afx/ComboBox.h"
#include "framework/afx/Dialog.h"
#include "framework/controls/DialogExpander.h"
#include "server/app/templates/TemplateDialogModel.h"

#include <array>
#include <string>

class CCollectionTemplate;

// "Template": names a collection template and chooses, for each quote field, the broker tick
// kind that feeds it. Edits *m_pTemplate on OK only; what it shows and stores is decided by
// CTemplateDialogModel. The last two rows sit below the fold of the expander.
class CCollectionTemplateDlg : public CDialog {
public:
    explicit CCollectionTemplateDlg(CWnd* parent = nullptr);

    CCollectionTemplate* m_pTemplate = nullptr;
    std::string m_name;
    std::array<int, CTemplateDialogModel::kRowCount> m_checks{};
    int m_openInterestCheck = 0;

    BOOL IsExpanded() const { return m_expander.IsExpanded(); }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnButtonClicked(UINT id) override;

private:
    void FillVendorFieldLists();
    void LoadTemplate();
    CComboBox& ListOfRow(std::size_t row) { return m_lists[row]; }

    std::array<CComboBox, CTemplateDialogModel::kRowCount> m_lists;
    CComboBox m_openInterestList;
    CButton m_openInterestButton;
    CDialogExpander m_expander;
};
