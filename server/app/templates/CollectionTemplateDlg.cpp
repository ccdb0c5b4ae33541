#include "server/app/templates/CollectionTemplateDlg.h"

#include "framework/afx/DataExchange.h"
#include "server/app/templates/TemplatesRes.h"
#include "server/symbols/config/CollectionTemplate.h"

CCollectionTemplateDlg::CCollectionTemplateDlg(CWnd* parent) : CDialog(IDD_COLLECTION_TEMPLATE, parent) {}

void CCollectionTemplateDlg::DoDataExchange(CDataExchange* dx)
{
    const auto& rows = CTemplateDialogModel::Rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        DDX_Control(dx, rows[i].listId, m_lists[i]);
        DDX_Check(dx, rows[i].checkId, m_checks[i]);
    }
    DDX_Control(dx, IDC_LIST_OPEN_INTEREST, m_openInterestList);
    DDX_Control(dx, IDC_CHECK_OPEN_INTEREST, m_openInterestButton);
    DDX_Check(dx, IDC_CHECK_OPEN_INTEREST, m_openInterestCheck);
    DDX_Text(dx, IDC_TEMPLATE_NAME, m_name);
}

BOOL CCollectionTemplateDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_expander.Init(m_hWnd, FALSE, IDC_MORE_OPTIONS, IDC_COLLAPSED, IDC_EXPANDED_TEXT);
    // Net change is computed by the server, and open interest is not collected: their lists
    // cannot be chosen.
    EnableDlgItem(IDC_LIST_NET_CHANGE, FALSE);
    EnableDlgItem(IDC_LIST_OPEN_INTEREST, FALSE);
    ::ShowWindow(GetDlgItem(IDC_CHECK_OPEN_INTEREST), SW_HIDE);
    ::ShowWindow(GetDlgItem(IDC_LIST_OPEN_INTEREST), SW_HIDE);
    FillVendorFieldLists();
    LoadTemplate();
    return TRUE;
}

void CCollectionTemplateDlg::FillVendorFieldLists()
{
    const auto& rows = CTemplateDialogModel::Rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // A sorted list inserts where the text belongs: the data goes at the index it got.
        for (const auto& field : CTemplateDialogModel::VendorFields(rows[i].listId)) {
            const int index = ListOfRow(i).AddString(field.text);
            if (index >= 0) {
                ListOfRow(i).SetItemData(index, field.tickKind);
            }
        }
    }
}

void CCollectionTemplateDlg::LoadTemplate()
{
    CTemplateDialogModel model;
    if (m_pTemplate != nullptr) {
        model.Load(*m_pTemplate);
    }
    m_name = model.name;
    for (std::size_t i = 0; i < model.rows.size(); ++i) {
        m_checks[i] = model.rows[i].checked ? 1 : 0;
        CComboBox& list = ListOfRow(i);
        list.SetCurSel(-1);
        for (int item = 0; model.rows[i].tickKind >= 0 && item < list.GetCount(); ++item) {
            if (list.GetItemData(item) == static_cast<DWORD_PTR>(model.rows[i].tickKind)) {
                list.SetCurSel(item);
                break;
            }
        }
    }
    UpdateData(FALSE);
}

BOOL CCollectionTemplateDlg::OnButtonClicked(UINT id)
{
    if (id == IDC_MORE_OPTIONS) {
        m_expander.Toggle();
        return TRUE;
    }
    return FALSE;
}

void CCollectionTemplateDlg::OnOK()
{
    if (!UpdateData(TRUE) || !CTemplateDialogModel::CheckOk(m_name)) {
        return;
    }
    CTemplateDialogModel model;
    model.name = m_name;
    for (std::size_t i = 0; i < model.rows.size(); ++i) {
        const int selected = ListOfRow(i).GetCurSel();
        model.rows[i].checked = m_checks[i] == 1;
        model.rows[i].tickKind = selected >= 0 ? static_cast<std::int32_t>(ListOfRow(i).GetItemData(selected)) : -1;
    }
    if (m_pTemplate != nullptr) {
        model.Store(*m_pTemplate);
    }
    EndDialog(IDOK);
}
