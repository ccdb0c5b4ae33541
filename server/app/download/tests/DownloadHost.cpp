// Shows the download windows as zorv.exe would, for the screenshot scenes:
//   zorv-download-host.exe text|direct|chooser|group-data|group-connection
// "text" and "direct" show the "Download options" wizard of that mode; the exit code is 1
// after Finish. "chooser" shows "Select symbols" without a document (no rows); the exit code
// is the number of symbols picked. "group-data" and "group-connection" show the group
// operations' "Data" and "Connection" over a default configuration; the exit code is 1 after OK.
#include "framework/afx/AfxRes.h"
#include "framework/afx/PropertySheet.h"
#include "framework/afx/WindowMessageBox.h"
#include "server/app/download/MultiplyConnectionDlg.h"
#include "server/app/download/MultiplyDataDlg.h"
#include "server/app/download/MultiplySymbolDlg.h"
#include "server/app/download/SelectDataExportOptionsPage.h"
#include "server/app/download/SelectDirectExportOptionsPage.h"
#include "server/app/download/SelectTextExportOptionsPage.h"

#include <commctrl.h>

#include <string>

namespace {

int ShowWizard(bool text)
{
    CPropertySheet sheet("Download options");
    sheet.SetWizardMode();
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    CSelectDataExportOptionsPage data;
    CSelectTextExportOptionsPage textPage;
    CSelectDirectExportOptionsPage direct;
    data.m_pSheet = textPage.m_pSheet = direct.m_pSheet = &sheet;
    sheet.AddPage(&data);
    if (text) {
        sheet.AddPage(&textPage);
    } else {
        sheet.AddPage(&direct);
    }
    return sheet.DoModal() == ID_WIZFINISH ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv)
{
    AfxInstallWindowMessageBox();
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES | ICC_DATE_CLASSES};
    ::InitCommonControlsEx(&controls);
    const std::string what = argc > 1 ? argv[1] : "";
    if (what == "text" || what == "direct") {
        return ShowWizard(what == "text");
    }
    if (what == "chooser") {
        CMultiplySymbolDlg dialog;
        return dialog.DoModal() == IDOK ? static_cast<int>(dialog.m_positions.size()) : -1;
    }
    if (what == "group-data") {
        CMultiplyDataDlg dialog(nullptr, {});
        return dialog.DoModal() == IDOK ? 1 : 0;
    }
    if (what == "group-connection") {
        CMultiplyConnectionDlg dialog;
        return dialog.DoModal() == IDOK ? 1 : 0;
    }
    return 2;
}
