#include "server/app/options/ZorvPropertyDllPage.h"

#include "server/app/dialogs/DllDlg.h"
#include "server/app/options/OptionsRes.h"

CZorvPropertyDllPage::CZorvPropertyDllPage(IFilterDllList& libraries)
    : CPropertyPage(IDD_OPTIONS_DLL), m_editor(libraries, m_store)
{
}

BOOL CZorvPropertyDllPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    m_list.Attach(GetDlgItem(IDC_OPTIONS_LIST));
    m_list.AddColumns({{"DLL", 4}, {"Status", 1}});
    for (const CFilterDllEditor::SRow& row : m_editor.Rows()) {
        m_list.AddRow({row.path, row.status});
    }
    return TRUE;
}

BOOL CZorvPropertyDllPage::OnButtonClicked(UINT id)
{
    switch (id) {
    case IDC_LIST_ADD:
        AddFilterDll();
        return TRUE;
    case IDC_LIST_DELETE:
        DeleteFilterDll();
        return TRUE;
    default:
        return FALSE;
    }
}

void CZorvPropertyDllPage::AddFilterDll()
{
    CDllDlg dialog(this);
    if (dialog.DoModal() != IDOK) {
        return;
    }
    if (const auto row = m_editor.AddFilterDll(dialog.m_name, dialog.m_path)) {
        m_list.AddRow({row->path, row->status});
    }
}

void CZorvPropertyDllPage::DeleteFilterDll()
{
    // A row whose library is not in the frame's list stays and the walk goes on after it.
    int item = m_list.GetNextSelected();
    while (item >= 0) {
        if (m_editor.DeleteFilterDll(m_list.GetItemText(item, 0))) {
            m_list.DeleteItem(item);
            item = m_list.GetNextSelected(item - 1);
        } else {
            item = m_list.GetNextSelected(item);
        }
    }
}
