#include "server/app/download/GroupSettingsEditor.h"

#include "server/app/download/MultiplyConnectionDlg.h"
#include "server/app/download/MultiplyDataDlg.h"

namespace {

template <class Dialog>
bool EditIn(Dialog& dialog, CSymbolConfig& settings)
{
    dialog.m_config = settings;
    if (dialog.DoModal() != IDOK) {
        return false;
    }
    settings = dialog.m_config;
    return true;
}

}  // namespace

bool CGroupSettingsEditor::Edit(CSymbolConfig& settings)
{
    if (m_kind == CGroupOperations::recalculation) {
        CMultiplyDataDlg dialog(m_parent, m_filterLibraries);
        return EditIn(dialog, settings);
    }
    CMultiplyConnectionDlg dialog(m_parent);
    return EditIn(dialog, settings);
}
