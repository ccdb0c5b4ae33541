#include "server/app/options/ZorvPropertyExternalPage.h"

#include "server/app/dialogs/AppDlg.h"
#include "server/app/options/OptionsRes.h"

#include <commctrl.h>

#include <algorithm>

namespace {

void ToDialog(const CExternalPrograms::SValues& values, CAppDlg& dialog)
{
    dialog.m_name = values.name;
    dialog.m_path = values.path;
    dialog.m_allowMultiplyInstances = values.allowMultiplyInstances != 0 ? 1 : 0;
    dialog.m_waitForStart = values.waitForStart != 0 ? 1 : 0;
    dialog.m_pause = values.pause;
}

CExternalPrograms::SValues FromDialog(const CAppDlg& dialog)
{
    CExternalPrograms::SValues values;
    values.name = dialog.m_name;
    values.path = dialog.m_path;
    values.allowMultiplyInstances = dialog.m_allowMultiplyInstances != 0 ? 1 : 0;
    values.waitForStart = dialog.m_waitForStart != 0 ? 1 : 0;
    values.pause = dialog.m_pause;
    return values;
}

}  // namespace

CZorvPropertyExternalPage::CZorvPropertyExternalPage(IProgramsStore& store)
    : CPropertyPage(IDD_OPTIONS_EXTERNAL), m_programs(store)
{
}

BOOL CZorvPropertyExternalPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    m_list.Attach(GetDlgItem(IDC_OPTIONS_LIST));
    m_list.AddColumns({{"Name", 2}, {"Module", 3}});
    return TRUE;
}

BOOL CZorvPropertyExternalPage::OnSetActive()
{
    CPropertyPage::OnSetActive();
    FillList();
    return TRUE;
}

void CZorvPropertyExternalPage::FillList()
{
    m_list.DeleteAllItems();
    const std::vector<CExternalPrograms::SRow> rows = m_programs.Rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        m_list.AddRow({rows[i].name, rows[i].module}, static_cast<LPARAM>(i));
    }
}

std::vector<std::size_t> CZorvPropertyExternalPage::SelectedPrograms() const
{
    std::vector<std::size_t> indexes;
    for (int item = m_list.GetNextSelected(); item >= 0; item = m_list.GetNextSelected(item)) {
        indexes.push_back(static_cast<std::size_t>(m_list.GetItemData(item)));
    }
    return indexes;
}

BOOL CZorvPropertyExternalPage::OnButtonClicked(UINT id)
{
    switch (id) {
    case IDC_LIST_ADD:
        AddProgram();
        break;
    case IDC_LIST_EDIT:
        EditProgram();
        break;
    case IDC_LIST_DELETE:
        DeleteProgram();
        break;
    default:
        return FALSE;
    }
    m_list.SetFocus();
    return TRUE;
}

BOOL CZorvPropertyExternalPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && header->idFrom == IDC_OPTIONS_LIST && header->code == NM_DBLCLK) {
        EditProgram();
        m_list.SetFocus();
        *result = 0;
        return TRUE;
    }
    return CPropertyPage::OnNotify(wParam, lParam, result);
}

void CZorvPropertyExternalPage::AddProgram()
{
    CAppDlg dialog(this);
    dialog.m_pause = SProcessesToRun::kDefaultPause;
    if (dialog.DoModal() == IDOK && m_programs.AddProgram(FromDialog(dialog))) {
        FillList();
    }
}

void CZorvPropertyExternalPage::EditProgram()
{
    for (std::size_t index : SelectedPrograms()) {
        if (index >= m_programs.Count()) {
            continue;
        }
        CAppDlg dialog(this);
        ToDialog(m_programs.ValuesOf(index), dialog);
        dialog.m_editMode = 1;
        if (dialog.DoModal() == IDOK) {
            m_programs.EditProgram(index, FromDialog(dialog));
        }
    }
    FillList();
}

void CZorvPropertyExternalPage::DeleteProgram()
{
    // First to last; each program removed moves the ones after it one place up.
    std::vector<std::size_t> indexes = SelectedPrograms();
    std::sort(indexes.begin(), indexes.end());
    std::size_t removed = 0;
    for (std::size_t index : indexes) {
        if (index - removed < m_programs.Count() && m_programs.DeleteProgram(index - removed)) {
            ++removed;
        }
    }
    FillList();
}
