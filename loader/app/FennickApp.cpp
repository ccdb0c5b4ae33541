#include "loader/app/FennickApp.h"

#include "framework/afx/MessageBox.h"
#include "framework/afx/SocketInit.h"
#include "loader/app/FennickDlg.h"
#include "loader/app/res/resource.h"

#include <objbase.h>

CFennickApp::CFennickApp(double pacingScale) : CWinApp("Fennick"), m_pacingScale(pacingScale) {}

BOOL CFennickApp::InitInstance()
{
    if (!AfxSocketInit()) {
        char text[256] = {};
        ::LoadStringA(AfxGetInstanceHandle(), IDP_SOCKETS_INIT_FAILED, text, sizeof text);
        AfxMessageBox(text, afx::kMbOk | afx::kMbIconError);
        return FALSE;
    }
    ::OleInitialize(nullptr);
    // Made in one step, so two loaders started together cannot both miss each other.
    bool existed = false;
    if (!m_instanceEvent.Create(kInstanceEventName, existed) || existed) {
        m_instanceEvent.Close();
        return FALSE;  // another loader runs (or the name is taken): end without a window
    }
    CFennickDlg dialog(m_pacingScale);
    m_pMainWnd = &dialog;
    dialog.DoModal();
    m_pMainWnd = nullptr;
    return FALSE;
}

int CFennickApp::ExitInstance()
{
    m_instanceEvent.Close();
    return CWinApp::ExitInstance();
}
