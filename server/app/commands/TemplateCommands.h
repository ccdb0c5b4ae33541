#pragma once

#include <functional>
#include <string>

class CCollectionTemplate;
class CQuoriantRTDoc;
class IFrameRefresh;
class ITemplateDialog;

// The templates view's commands: add, edit, copy and delete a collection template of the
// document's template table through the template dialog. Every change is saved to the
// table's file at once. A template that a collected symbol uses cannot change.
class CTemplateCommands {
public:
    // Writes the template table to its file; false when that failed (the table has said why).
    using TableSaver = std::function<bool()>;

    // Without a saver the document's table saves itself.
    CTemplateCommands(CQuoriantRTDoc& document, ITemplateDialog& dialog, IFrameRefresh& refresh,
                      TableSaver saver = TableSaver());

    void OnAddTemplate();
    void OnEditTemplate(int row);
    void OnCopyTemplate(int row);
    void OnDeleteTemplate(int row);

private:
    // True when no template but the one at `except` has the name; else the refusal is shown.
    bool IsNameFree(const std::string& name, int except) const;
    // True when a collected symbol uses the template; the refusal is then shown.
    bool IsUsedByCollection(const std::string& name) const;
    void AddEdited(const CCollectionTemplate& edited);
    bool IsRow(int row) const;

    CQuoriantRTDoc& m_document;
    ITemplateDialog& m_dialog;
    IFrameRefresh& m_refresh;
    TableSaver m_save;
};
