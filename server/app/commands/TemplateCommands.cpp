#include "server/app/commands/TemplateCommands.h"

#include "framework/afx/MessageBox.h"
#include "server/app/commands/CommandDialogs.h"
#include "server/app/commands/FrameRefresh.h"
#include "server/symbols/document/QuoriantRTDoc.h"

CTemplateCommands::CTemplateCommands(CQuoriantRTDoc& document, ITemplateDialog& dialog, IFrameRefresh& refresh,
                                     TableSaver saver)
    : m_document(document), m_dialog(dialog), m_refresh(refresh), m_save(std::move(saver))
{
    if (!m_save) {
        m_save = [this] { return m_document.GetTemplates().SaveToFile(); };
    }
}

bool CTemplateCommands::IsRow(int row) const
{
    return row >= 0 && row < m_document.GetTemplates().GetCount();
}

bool CTemplateCommands::IsNameFree(const std::string& name, int except) const
{
    const auto& templates = m_document.GetTemplates();
    for (int i = 0; i < templates.GetCount(); ++i) {
        if (i != except && templates[i].name == name) {
            AfxMessageBox("Template " + name + " already exists!");
            return false;
        }
    }
    return true;
}

bool CTemplateCommands::IsUsedByCollection(const std::string& name) const
{
    std::string symbol;
    if (!m_document.IsTemplateUsed(name, symbol)) {
        return false;
    }
    AfxMessageBox("The collection template " + name + " is used by already started " + symbol + " !");
    return true;
}

void CTemplateCommands::OnAddTemplate()
{
    CCollectionTemplate edited;
    if (m_dialog.Edit(edited)) {
        AddEdited(edited);
    }
}

void CTemplateCommands::OnCopyTemplate(int row)
{
    if (!IsRow(row)) {
        return;
    }
    CCollectionTemplate edited = m_document.GetTemplates()[row];
    if (m_dialog.Edit(edited)) {
        AddEdited(edited);
    }
}

void CTemplateCommands::AddEdited(const CCollectionTemplate& edited)
{
    if (!IsNameFree(edited.name, -1)) {
        return;
    }
    m_document.GetTemplates().Add(edited);
    m_save();
    m_document.UpdateAllViews();
}

void CTemplateCommands::OnEditTemplate(int row)
{
    if (!IsRow(row)) {
        return;
    }
    const std::string name = m_document.GetTemplates()[row].name;
    if (IsUsedByCollection(name)) {
        return;
    }
    CCollectionTemplate edited = m_document.GetTemplates()[row];
    // The dialog runs its own message loop: the row must still hold the same template.
    if (!m_dialog.Edit(edited) || !IsRow(row) || m_document.GetTemplates()[row].name != name) {
        return;
    }
    if (!IsNameFree(edited.name, row)) {
        return;
    }
    m_document.GetTemplates().SetAt(row, edited);
    m_save();
    m_refresh.RefreshTemplateRow(row);
}

void CTemplateCommands::OnDeleteTemplate(int row)
{
    if (!IsRow(row)) {
        return;
    }
    const std::string name = m_document.GetTemplates()[row].name;
    if (IsUsedByCollection(name)) {
        return;
    }
    if (AfxMessageBox("Do you want to delete the Collection template " + name + " ?",
                      afx::kMbYesNo | afx::kMbIconQuestion) != afx::kIdYes) {
        return;
    }
    if (!IsRow(row) || m_document.GetTemplates()[row].name != name) {
        return;
    }
    m_document.GetTemplates().RemoveAt(row);
    m_save();
    m_document.UpdateAllViews();
}
