#include "server/app/templates/TemplateDialogEditor.h"

#include "server/app/templates/CollectionTemplateDlg.h"

bool CTemplateDialogEditor::Edit(CCollectionTemplate& collectionTemplate)
{
    CCollectionTemplateDlg dialog(m_parent);
    dialog.m_pTemplate = &collectionTemplate;
    return dialog.DoModal() == IDOK;
}
