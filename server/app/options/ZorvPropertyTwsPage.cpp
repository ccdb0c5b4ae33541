#include "server/app/options/ZorvPropertyTwsPage.h"

#include "framework/afx/DataExchange.h"
#include "server/app/options/DirectOutputSetup.h"
#include "server/app/options/OptionsRes.h"
#include "server/app/options/Win32SetupSystem.h"
#include "server/feed/helpers/ProgramPaths.h"

CZorvPropertyTwsPage::CZorvPropertyTwsPage() : COptionSetPage(IDD_OPTIONS_TWS) {}

void CZorvPropertyTwsPage::DoDataExchange(CDataExchange* dx)
{
    DDX_Text(dx, IDC_CLIENT_ID, m_values.clientId);
    DDV_MinMaxInt(dx, m_values.clientId, 0, STwsPageValues::kMaxClientId);
    DDX_Text(dx, IDC_TWS_HOST, m_values.host);
    DDV_MaxChars(dx, m_values.host, STwsPageValues::kMaxHostText);
    DDX_Text(dx, IDC_TWS_PORT, m_values.port);
    DDV_MinMaxInt(dx, m_values.port, STwsPageValues::kMinPort, STwsPageValues::kMaxPort);
    DDX_Check(dx, IDC_TWS_DEBUG, m_values.debug);
    DDX_Check(dx, IDC_REJECT_SINGLE_SIZE, m_values.rejectSingleSize);
}

BOOL CZorvPropertyTwsPage::OnButtonClicked(UINT id)
{
    CWin32SetupSystem system(GetInstallPath());
    switch (id) {
    case IDC_ACTIVATE:
        CDirectOutputSetup(system).ActivateDirectOutput();
        return TRUE;
    case IDC_DEACTIVATE:
        CDirectOutputSetup(system).DeactivateDirectOutput();
        return TRUE;
    default:
        return FALSE;
    }
}
