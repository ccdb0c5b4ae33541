#include "server/app/FrameEditors.h"

#include "framework/afx/FileDialog.h"
#include "framework/afx/MessageBox.h"
#include "server/app/dialogs/FindReplaceSymbolDlg.h"
#include "server/app/dialogs/WarningDlg.h"

std::optional<std::string> CImportFileDialog::Choose(const std::string& filter, const std::string& title)
{
    // The filter is a bare pattern ("*.vsc"): it is both the list's entry and its pattern.
    CFileDialog dialog(TRUE, std::string(), filter, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                       filter + "|" + filter + "||", m_parent);
    dialog.m_title = title;
    if (dialog.DoModal() != IDOK) {
        return std::nullopt;
    }
    return dialog.GetPathName();
}

bool CFindReplaceDialogs::Ask(SFindReplaceValues& values)
{
    CFindReplaceSymbolDlg dialog(m_parent);
    dialog.m_values = values;
    if (dialog.DoModal() != IDOK) {
        return false;
    }
    values = dialog.m_values;
    return true;
}

void CFindReplaceDialogs::Show(const std::string& text)
{
    CWarningDlg dialog(m_parent);
    dialog.m_text = text;
    dialog.DoModal();
}
