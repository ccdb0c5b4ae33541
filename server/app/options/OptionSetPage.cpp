#include "server/app/options/OptionSetPage.h"

#include "framework/afx/MessageBox.h"

BOOL COptionSetPage::OnSetActive()
{
    m_options.LoadOptions();
    ShowOptions(m_options);
    UpdateData(FALSE);
    return TRUE;
}

BOOL COptionSetPage::OnKillActive()
{
    if (!UpdateData(TRUE)) {
        return FALSE;
    }
    TakeOptions(m_options);
    if (!m_options.SaveOptions()) {
        AfxMessageBox("The options could not be saved in the registry.", afx::kMbOk | afx::kMbIconWarning);
    }
    return TRUE;
}
