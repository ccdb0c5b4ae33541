#include "server/app/symbolsheet/SymbolConfigSymbolPageTws.h"

#include "framework/afx/ComboBox.h"
#include "framework/afx/DataExchange.h"
#include "framework/afx/MessageBox.h"
#include "server/app/symbolsheet/CategoryChoices.h"
#include "server/app/symbolsheet/ContractPageRules.h"
#include "server/app/symbolsheet/SymbolConfigSheet.h"
#include "server/app/symbolsheet/SymbolSheetRes.h"
#include "server/feed/helpers/ProgramPaths.h"
#include "server/symbols/config/SymbolConfig.h"

namespace {

// The values of the page a running lookup reports to. The library calls back on the page's
// own thread, inside LOOKUPEX, so one page at a time is enough.
SContractPageValues* g_lookupValues = nullptr;

const char* const kLookupLibrary = "plkp.dll";

// An export of the lookup library as the function type it has; null when it is missing.
template <class Proc>
Proc Export(HMODULE module, const char* name)
{
    return reinterpret_cast<Proc>(reinterpret_cast<void*>(::GetProcAddress(module, name)));
}

}  // namespace

CSymbolConfigSymbolPageTws::CSymbolConfigSymbolPageTws() : CPropertyPage(IDD_SYMBOL_TWS) {}

CSymbolConfigSymbolPageTws::~CSymbolConfigSymbolPageTws()
{
    if (g_lookupValues == &m_values) {
        g_lookupValues = nullptr;
    }
}

CSymbolConfig* CSymbolConfigSymbolPageTws::Config() const
{
    CSymbolConfigSheet* sheet = CSymbolConfigSheet::Of(*this);
    return sheet != nullptr ? sheet->m_pSymbolConfig : nullptr;
}

void CSymbolConfigSymbolPageTws::DoDataExchange(CDataExchange* dx)
{
    DDX_Check(dx, IDC_ACTIVE, m_values.active);
    DDX_Text(dx, IDC_TWS_SYMBOL, m_values.ibSymbol);
    DDX_Text(dx, IDC_LOCAL_SYMBOL, m_values.localSymbol);
    DDX_Text(dx, IDC_EXCHANGE, m_values.exchange);
    DDX_Text(dx, IDC_MULTIPLIER, m_values.multiplier);
    DDX_Text(dx, IDC_TYPE, m_values.typeText);
    DDX_Text(dx, IDC_EXPIRY, m_values.expiry);
    DDX_Text(dx, IDC_STRIKE, m_values.strike);
    DDX_Text(dx, IDC_RIGHT, m_values.right);
    DDX_Text(dx, IDC_CURRENCY, m_values.currency);
    DDX_Check(dx, IDC_DONT_WAIT_VOLUME, m_values.dontWaitForVolume);
    DDX_Text(dx, IDC_TS_SYMBOL, m_values.tsSymbol);
}

BOOL CSymbolConfigSymbolPageTws::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    m_options.LoadOptions();
    EnableDlgItem(IDC_CURRENCY, TRUE);
    for (const int id : {IDC_EXPIRY, IDC_RIGHT, IDC_STRIKE, IDC_CONSTRUCT}) {
        EnableDlgItem(id, FALSE);
    }
    const std::string installPath = GetInstallPath();
    m_categories = std::make_unique<CBrackenfoldArrayTemplate<CVendorCategory>>(installPath);
    m_templates = std::make_unique<CBrackenfoldArrayTemplate<CCollectionTemplate>>(installPath);
    FillCategories();
    FillTemplates();
    m_values.typeText = "STK";
    ShowConfig();
    return TRUE;
}

void CSymbolConfigSymbolPageTws::FillCategories()
{
    CComboBox list(GetDlgItem(IDC_CATEGORY));
    for (const CCategoryChoices::Choice& choice : CCategoryChoices::FromTable(m_categories->items)) {
        const int index = list.AddString(choice.text);
        list.SetItemData(index, choice.code);
    }
    // The list is sorted, so the preferred entry is found by its name, never by its place.
    const int preferred = list.FindStringExact(-1, CCategoryChoices::kPreferred);
    list.SetCurSel(preferred >= 0 ? preferred : 0);
}

void CSymbolConfigSymbolPageTws::FillTemplates()
{
    CComboBox list(GetDlgItem(IDC_TEMPLATE));
    for (int position = 0; position < m_templates->GetCount(); ++position) {
        const int index = list.AddString(m_templates->GetAt(position).name);
        list.SetItemData(index, static_cast<DWORD_PTR>(position));
    }
    list.SetCurSel(0);
}

BOOL CSymbolConfigSymbolPageTws::OnSetActive()
{
    ShowConfig();
    return CPropertyPage::OnSetActive();
}

void CSymbolConfigSymbolPageTws::ShowConfig()
{
    const CSymbolConfig* config = Config();
    if (config == nullptr) {
        return;
    }
    CContractPageRules::Load(*config, m_values);
    SelectCategory(config->securityTypeCode);
    CComboBox templates(GetDlgItem(IDC_TEMPLATE));
    int entry = templates.FindStringExact(-1, config->templateName);
    if (entry < 0 || config->templateName.empty()) {
        entry = templates.FindStringExact(-1, "Stock");
    }
    if (entry >= 0) {
        templates.SetCurSel(entry);
    }
    UpdateData(FALSE);
}

bool CSymbolConfigSymbolPageTws::SelectCategory(std::uint32_t code)
{
    CComboBox list(GetDlgItem(IDC_CATEGORY));
    for (int index = 0; index < list.GetCount(); ++index) {
        if (list.GetItemData(index) == code) {
            list.SetCurSel(index);
            if (const auto row = CSecurityTypeTable::FindByCode(code)) {
                ApplyRow(*row);
            }
            return true;
        }
    }
    return false;
}

void CSymbolConfigSymbolPageTws::ApplyRow(const CSecurityTypeTable::Row& row)
{
    m_values.typeText = row.typeText;
    SetDlgItemText(IDC_TYPE, row.typeText);
    EnableDlgItem(IDC_CURRENCY, row.currency);
    EnableDlgItem(IDC_EXPIRY, row.expiry);
    EnableDlgItem(IDC_RIGHT, row.right);
    EnableDlgItem(IDC_STRIKE, row.strike);
    EnableDlgItem(IDC_CONSTRUCT, row.construct);
}

BOOL CSymbolConfigSymbolPageTws::OnKillActive()
{
    if (!UpdateData(TRUE)) {
        return FALSE;
    }
    m_values.tsSymbol = CContractPageRules::Upper(m_values.tsSymbol);
    CSymbolConfig* config = Config();
    if (config == nullptr) {
        return FALSE;
    }
    CContractPageRules::Selection selection;
    CComboBox categories(GetDlgItem(IDC_CATEGORY));
    const int category = categories.GetCurSel();
    if (category >= 0) {
        selection.hasCategory = true;
        selection.categoryCode = static_cast<std::uint32_t>(categories.GetItemData(category));
        selection.categoryText = categories.GetLBText(category);
    }
    CComboBox templates(GetDlgItem(IDC_TEMPLATE));
    const int entry = templates.GetCurSel();
    if (entry >= 0) {
        const auto position = static_cast<int>(templates.GetItemData(entry));
        if (position >= 0 && position < m_templates->GetCount()) {
            selection.collectionTemplate = &m_templates->GetAt(position);
        }
    }
    CContractPageRules::Store(m_values, selection, *config);
    const CContractPageRules::LeaveCheck check = CContractPageRules::CheckLeave(config->securityTypeCode, m_values);
    if (!check.message.empty()) {
        AfxMessageBox(check.message);
    }
    return check.allowed ? TRUE : FALSE;
}

BOOL CSymbolConfigSymbolPageTws::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (id == IDC_CATEGORY && code == CBN_SELCHANGE) {
        OnCategoryChange();
        return TRUE;
    }
    if (id == IDC_TWS_SYMBOL && code == EN_KILLFOCUS) {
        OnIbSymbolLeft();
        return TRUE;
    }
    if (id == IDC_TS_SYMBOL && code == EN_KILLFOCUS) {
        OnTsSymbolLeft();
        return TRUE;
    }
    return CPropertyPage::OnCommand(wParam, lParam);
}

BOOL CSymbolConfigSymbolPageTws::OnButtonClicked(UINT id)
{
    if (id == IDC_CONSTRUCT) {
        ConstructTsSymbol();
        return TRUE;
    }
    if (id == IDC_SYMBOL_LOOKUP) {
        OnSymbolLookup();
        return TRUE;
    }
    return CPropertyPage::OnButtonClicked(id);
}

void CSymbolConfigSymbolPageTws::OnCategoryChange()
{
    if (!UpdateData(TRUE)) {
        return;
    }
    CComboBox list(GetDlgItem(IDC_CATEGORY));
    const int index = list.GetCurSel();
    if (index >= 0) {
        if (const auto row = CSecurityTypeTable::FindByCode(static_cast<std::uint32_t>(list.GetItemData(index)))) {
            ApplyRow(*row);
        }
    }
    UpdateData(FALSE);
}

void CSymbolConfigSymbolPageTws::OnTsSymbolLeft()
{
    if (!UpdateData(TRUE)) {
        return;
    }
    m_values.tsSymbol = CContractPageRules::Upper(m_values.tsSymbol);
    UpdateData(FALSE);
}

void CSymbolConfigSymbolPageTws::OnIbSymbolLeft()
{
    if (!UpdateData(TRUE)) {
        return;
    }
    CContractPageRules::ApplyAutomaticTsSymbol(m_values);
    UpdateData(FALSE);
}

void CSymbolConfigSymbolPageTws::ConstructTsSymbol()
{
    if (!UpdateData(TRUE)) {
        return;
    }
    const std::string message = CContractPageRules::ConstructTsSymbol(m_values);
    if (!message.empty()) {
        AfxMessageBox(message);
    }
    UpdateData(FALSE);
}

void CSymbolConfigSymbolPageTws::OnSymbolLookup()
{
    if (!UpdateData(TRUE)) {
        return;
    }
    if (m_values.ibSymbol.empty()) {
        AfxMessageBox("Please type symbol to look for!");
        return;
    }
    std::string folder = GetInstallPath();
    if (!folder.empty() && folder.back() != '\\') {
        folder += '\\';
    }
    m_lookupModule = ::LoadLibraryA((folder + kLookupLibrary).c_str());
    if (m_lookupModule == nullptr) {
        AfxMessageBox("Unable to load lookup module");
        return;
    }
    if (const auto setPeer = Export<SetPeerProc>(m_lookupModule, "SETPEER")) {
        setPeer(m_options.m_host.c_str(), m_options.m_port);
    }
    const auto lookupEx = Export<LookupExProc>(m_lookupModule, "LOOKUPEX");
    if (lookupEx == nullptr) {
        AfxMessageBox("Unable to load lookup function");
    } else {
        RunLookup(lookupEx);
    }
    ::FreeLibrary(m_lookupModule);
    m_lookupModule = nullptr;
}

void CSymbolConfigSymbolPageTws::RunLookup(LookupExProc lookupEx)
{
    POINT cursor;
    if (::GetCursorPos(&cursor)) {
        g_lookupValues = &m_values;
        lookupEx(-1, -1, m_values.ibSymbol.c_str(), &CSymbolConfigSymbolPageTws::LookupCallback, 0, 0);
        g_lookupValues = nullptr;
        UpdateData(FALSE);
        ::SetForegroundWindow(m_hWnd);
        if (const auto row = CSecurityTypeTable::FindByTypeText(m_values.typeText)) {
            SelectCategory(row->code);
        }
    }
    CContractPageRules::ApplyAutomaticTsSymbol(m_values);
    UpdateData(FALSE);
}

std::int32_t LOOKUP_API CSymbolConfigSymbolPageTws::LookupCallback(SLookupContract contract)
{
    if (g_lookupValues != nullptr) {
        CContractPageRules::TakeLookup(contract, *g_lookupValues);
    }
    return 1;
}
