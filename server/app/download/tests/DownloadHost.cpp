// Shows the download windows as zorv.exe would, for the screenshot scenes:
//   zorv-download-host.exe text|direct|chooser|group-data|group-connection
// "text" and "direct" show the "Download options" wizard of that mode; the exit code is 1
// after Finish. "chooser" shows "Select symbols" without a document (no rows); the exit code
// is the number of symbols picked. "group-data" and "group-connection" show the group
// operations' "Data" and "Connection" over a default configuration; the exit code is 1 after OK.
#include "framework/afx/WindowMessageBox.h"
#include "server/app/download/DownloadOrderBuilder.h"
#include "server/app/download/DownloadWizard.h"
#include "server/app/download/MultiplyConnectionDlg.h"
#include "server/app/download/MultiplyDataDlg.h"
#include "server/app/download/MultiplySymbolDlg.h"

#include <commctrl.h>

#include <string>

namespace {

int ShowWizard(bool text)
{
    SDownloadSettings settings;
    return CDownloadWizard(nullptr, text ? CDownloadOrderBuilder::kTextMode : CDownloadOrderBuilder::kDirectMode)
                   .Run(settings)
               ? 1
               : 0;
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
