#pragma once

#include "server/app/commands/CommandDialogs.h"

class CWnd;

// The template commands' dialog: "Template" over the copy the command hands in.
class CTemplateDialogEditor : public ITemplateDialog {
public:
    explicit CTemplateDialogEditor(CWnd* parent = nullptr) : m_parent(parent) {}
    bool Edit(CCollectionTemplate& collectionTemplate) override;

private:
    CWnd* m_parent;
};
