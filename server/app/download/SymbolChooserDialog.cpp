#include "server/app/download/SymbolChooserDialog.h"

#include "server/app/download/MultiplySymbolDlg.h"

bool CSymbolChooserDialog::Choose(CQuoriantRTDoc& document, std::vector<std::uint32_t>& positions)
{
    CMultiplySymbolDlg dialog(m_parent);
    dialog.m_pDoc = &document;
    if (dialog.DoModal() != IDOK) {
        return false;
    }
    positions = dialog.m_positions;
    return true;
}
