#include "server/app/dialogs/FindReplaceSymbolDlg.h"

#include "framework/afx/DataExchange.h"
#include "server/app/dialogs/DialogsRes.h"
#include "server/app/dialogs/FindReplaceSymbolRules.h"

namespace {

// Each check box and the edit it governs.
struct SCheckedEdit {
    int check;
    int edit;
};

const SCheckedEdit kCheckedEdits[] = {
    {IDC_FIND_TS_CHECK, IDC_FIND_TS},
    {IDC_FIND_VENDOR_CHECK, IDC_FIND_VENDOR},
    {IDC_REPLACE_TS_CHECK, IDC_REPLACE_TS},
    {IDC_REPLACE_VENDOR_CHECK, IDC_REPLACE_VENDOR},
};

void DDX_Flag(CDataExchange* dx, int id, bool& value)
{
    int check = value ? 1 : 0;
    DDX_Check(dx, id, check);
    value = check == 1;
}

}  // namespace

CFindReplaceSymbolDlg::CFindReplaceSymbolDlg(CWnd* parent) : CDialog(IDD_FIND_REPLACE, parent) {}

void CFindReplaceSymbolDlg::DoDataExchange(CDataExchange* dx)
{
    DDX_Text(dx, IDC_FIND_TS, m_values.findTsSymbol);
    DDX_Text(dx, IDC_FIND_VENDOR, m_values.findVendorSymbol);
    DDX_Text(dx, IDC_REPLACE_TS, m_values.replaceTsSymbol);
    DDX_Text(dx, IDC_REPLACE_VENDOR, m_values.replaceVendorSymbol);
    DDX_Flag(dx, IDC_FIND_TS_CHECK, m_values.findInTsSymbol);
    DDX_Flag(dx, IDC_FIND_VENDOR_CHECK, m_values.findInVendorSymbol);
    DDX_Flag(dx, IDC_REPLACE_TS_CHECK, m_values.replaceInTsSymbol);
    DDX_Flag(dx, IDC_REPLACE_VENDOR_CHECK, m_values.replaceInVendorSymbol);
}

BOOL CFindReplaceSymbolDlg::OnButtonClicked(UINT id)
{
    for (const SCheckedEdit& pair : kCheckedEdits) {
        if (static_cast<int>(id) == pair.check) {
            const bool checked = IsDlgButtonChecked(pair.check) == BST_CHECKED;
            EnableDlgItem(pair.edit, CFindReplaceSymbolRules::IsEditEnabled(checked));
            return TRUE;
        }
    }
    return FALSE;
}

void CFindReplaceSymbolDlg::OnOK()
{
    if (!UpdateData(TRUE)) {
        return;
    }
    if (CFindReplaceSymbolRules::CheckOk(m_values)) {
        EndDialog(IDOK);
    }
}
