#include "server/app/portfolio/ORGSImportDlg.h"

#include "server/app/portfolio/ORGSImportFilterDlg.h"
#include "server/app/portfolio/PortfolioListColumns.h"
#include "server/app/portfolio/PortfolioReader.h"
#include "server/app/portfolio/PortfolioRes.h"
#include "server/feed/helpers/ProgramPaths.h"
#include "server/feed/options/RegistryOptionsSet.h"

#include <commctrl.h>

namespace {

// The filter dialog, shown over the import dialog while that is still hidden.
class CFilterDialog : public IImportFilterDialog {
public:
    explicit CFilterDialog(CWnd* parent) : m_parent(parent) {}
    void Ask(std::string& mask, int& category) override
    {
        CORGSImportFilterDlg dialog(m_parent);
        dialog.DoModal();
        mask = dialog.m_mask;
        category = dialog.m_category;
    }

private:
    CWnd* m_parent;
};

}  // namespace

CORGSImportDlg::CORGSImportDlg(IPortfolioConnector& connector, CWnd* parent)
    : CDialog(IDD_ORGS_IMPORT, parent), m_connector(connector), m_categories(GetInstallPath())
{
}

BOOL CORGSImportDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Read now: the user may have changed the option since the start.
    const CRegistryOptionsSet options;
    CFilterDialog filter(this);
    CPortfolioReader reader(m_connector, m_categories.items);
    reader.Run(options.m_useImportFilter != 0, filter);
    m_symbols = reader.Symbols();
    if (reader.Connected()) {
        ShowRows();
    }
    return TRUE;
}

void CORGSImportDlg::ShowRows()
{
    HWND list = GetDlgItem(IDC_PORTFOLIO_LIST);
    ::SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    RECT client = {};
    ::GetClientRect(list, &client);
    const auto widths = CPortfolioListColumns::Widths(client.right - client.left);
    for (int i = 0; i < CPortfolioListColumns::kColumns; ++i) {
        LVCOLUMNA column = {};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.pszText = const_cast<char*>(CPortfolioListColumns::kTitles[static_cast<std::size_t>(i)]);
        column.cx = widths[static_cast<std::size_t>(i)];
        ::SendMessageA(list, LVM_INSERTCOLUMNA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&column));
    }
    ::SendMessageA(list, WM_SETREDRAW, FALSE, 0);
    int index = 0;
    for (const TsSymbol& row : m_symbols) {
        const auto texts = CPortfolioListColumns::Texts(row);
        LVITEMA item = {};
        item.mask = LVIF_TEXT;
        item.iItem = index;
        item.pszText = const_cast<char*>(texts[0].c_str());
        ::SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
        for (int column = 1; column < CPortfolioListColumns::kColumns; ++column) {
            LVITEMA cell = {};
            cell.iSubItem = column;
            cell.pszText = const_cast<char*>(texts[static_cast<std::size_t>(column)].c_str());
            ::SendMessageA(list, LVM_SETITEMTEXTA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&cell));
        }
        ++index;
    }
    ::SendMessageA(list, WM_SETREDRAW, TRUE, 0);
}
