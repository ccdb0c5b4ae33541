#include "server/app/tests/SymbolSheetDriver.h"

#include "framework/testing/Controls.h"
#include "framework/testing/Registry.h"
#include "framework/testing/WaitUntil.h"
#include "framework/testing/WindowSearch.h"
#include "server/app/res/resource.h"

#include <commctrl.h>
#include <prsht.h>

using namespace gui_driver;

namespace symbolsheet_driver {

CSymbolSheetRun::~CSymbolSheetRun()
{
    m_zorv.Process().Terminate();
    m_zorv.Process().WaitForExit(10000);
    m_simulator.Stop();
}

bool CSymbolSheetRun::Start(const std::string& setPath)
{
    if (!zorv_driver::ForgetSettings()) {
        return false;
    }
    zorv_driver::UseInstallFolder(zorv_driver::InstallFolder());
    if (!m_simulator.Start(0)) {
        return false;
    }
    // The sheet's lookup asks the broker the options name; the server itself stays off it.
    if (!WriteRegString(zorv_driver::kOptionsKey, "host", "127.0.0.1") ||
        !WriteRegDword(zorv_driver::kOptionsKey, "port", m_simulator.GetPort()) ||
        !WriteRegDword(zorv_driver::kOptionsKey, "autoConnect", 0)) {
        return false;
    }
    if (!setPath.empty() && !zorv_driver::SetAutoLoad(setPath)) {
        return false;
    }
    const std::string file = setPath.substr(setPath.find_last_of('\\') + 1);
    const std::string caption = (setPath.empty() ? std::string("Untitled") : file) + " - Quoriant RT";
    if (!m_zorv.Start() || m_zorv.WaitForMainWindow(caption) == nullptr) {
        return false;
    }
    return zorv_driver::ClickOutlookBarItem(m_zorv.Window(), 0);
}

HWND CSymbolSheetRun::OpenSheet()
{
    PostCommand(m_zorv.Window(), ID_ADD_SYMBOL);
    return FindTopWindow(m_zorv.Pid(), "#32770", kSheetCaption);
}

HWND ContractPage(HWND sheet)
{
    HWND symbol = FindChild(sheet, kTwsSymbol);
    return symbol != nullptr ? ::GetParent(symbol) : nullptr;
}

HWND ShowPage(HWND sheet, int index)
{
    ::SendMessageA(sheet, PSM_SETCURSEL, static_cast<WPARAM>(index), 0);
    HWND page = nullptr;
    WaitUntil([&] {
        page = reinterpret_cast<HWND>(::SendMessageA(sheet, PSM_INDEXTOHWND, static_cast<WPARAM>(index), 0));
        return page != nullptr && ::IsWindowVisible(page);
    });
    return page;
}

HWND TryShowPage(HWND sheet, int index)
{
    ::SendMessageA(sheet, PSM_SETCURSEL, static_cast<WPARAM>(index), 0);
    return reinterpret_cast<HWND>(::SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
}

bool TypeAndLeave(HWND page, int id, const std::string& text)
{
    HWND edit = FindChild(page, id);
    if (edit == nullptr || !SetText(edit, text)) {
        return false;
    }
    SendCommand(page, id, EN_KILLFOCUS, edit);
    return true;
}

}  // namespace symbolsheet_driver
