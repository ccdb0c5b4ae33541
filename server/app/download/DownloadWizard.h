#pragma once

#include "server/app/download/DownloadSettings.h"
#include "server/app/download/SelectDataExportOptionsPage.h"
#include "server/app/download/SelectDirectExportOptionsPage.h"
#include "server/app/download/SelectTextExportOptionsPage.h"

#include "framework/afx/PropertySheet.h"

#include <cstdint>

class CWnd;

// "Download options": the Data page, then the ASCII format page (text files) or the Direct
// output page. Finish is refused, with the reason, when the loader would drop the orders.
class CDownloadWizard {
public:
    CDownloadWizard(CWnd* parent, std::uint32_t mode);

    // Shows the wizard; false unless it ends with Finish, and `settings` then holds the pages'
    // values.
    bool Run(SDownloadSettings& settings);

private:
    void Collect(SDownloadSettings& settings) const;
    bool CanFinish() const;

    std::uint32_t m_mode;
    CPropertySheet m_sheet;
    CSelectDataExportOptionsPage m_data;
    CSelectTextExportOptionsPage m_text;
    CSelectDirectExportOptionsPage m_direct;
};
