#pragma once

#include "framework/afx/PropertyPage.h"
#include "server/feed/options/RegistryOptionsSet.h"

// A page that edits options of the option set: it reads them from the registry each time it
// is shown and saves them each time it is left (on another tab or on OK), so a page that was
// left keeps its changes even when the sheet is cancelled. A failed save is reported.
class COptionSetPage : public CPropertyPage {
public:
    explicit COptionSetPage(UINT templateId) : CPropertyPage(templateId) {}

protected:
    // The page's values from the options, and back.
    virtual void ShowOptions(const COptionValues& options) = 0;
    virtual void TakeOptions(COptionValues& options) = 0;

    BOOL OnSetActive() override;
    BOOL OnKillActive() override;

private:
    CRegistryOptionsSet m_options;
};
