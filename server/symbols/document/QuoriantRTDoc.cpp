#include "server/symbols/document/QuoriantRTDoc.h"

#include "framework/afx/AppName.h"
#include "framework/afx/Archive.h"
#include "framework/afx/MessageBox.h"
#include "framework/afx/UserException.h"
#include "server/feed/logging/LogMessage.h"
#include "server/feed/helpers/ProgramPaths.h"
#include "server/feed/helpers/TracePlatform.h"
#include "server/symbols/document/RequestKey.h"

#include <chrono>
#include <filesystem>
#include <map>
#include <system_error>
#include <utility>

namespace {

constexpr const char* kUnreadableInstallPath = "-1";

SDocumentServices WithSystemDefaults(SDocumentServices s)
{
    if (!s.installPath) {
        s.installPath = [] { return GetInstallPath(); };
    }
    if (!s.setCurrentDirectory) {
        s.setCurrentDirectory = [](const std::string& folder) {
            std::error_code error;
            std::filesystem::current_path(folder, error);
            return !error;
        };
    }
    if (!s.utcNow) {
        // The system clock, not std::time: under Wine the C library's time() checks the zone
        // file again on every call, which cost more than the rest of a feed record's work.
        s.utcNow = [] {
            const auto since = std::chrono::system_clock::now().time_since_epoch();
            return COleDateTime::FromUnixSeconds(std::chrono::duration_cast<std::chrono::seconds>(since).count());
        };
    }
    if (!s.localNow) {
        s.localNow = [] { return COleDateTime::Now(); };
    }
    if (!s.callFilter) {
        // Without a guard from the platform the call is made as it is.
        s.callFilter = [](PFNDOFILTER entry, std::uint8_t* record) -> std::optional<std::int32_t> {
            return entry(record);
        };
    }
    return s;
}

std::unique_ptr<ITracewellLink> TakeLink(SDocumentServices& services)
{
    return std::move(services.logLink);
}

// Shell sort with the gaps 9, 5, 3, 2, 1; direction 1 ascends, any other descends.
template <class T, class Key>
void ShellSort(std::vector<T>& items, int direction, Key key)
{
    const std::size_t count = items.size();
    for (const std::size_t gap : {9u, 5u, 3u, 2u, 1u}) {
        if (gap >= count) {
            continue;
        }
        for (std::size_t i = gap; i < count; ++i) {
            T moving = std::move(items[i]);
            std::size_t j = i;
            while (j >= gap && (direction == 1 ? key(moving) < key(items[j - gap]) : key(items[j - gap]) < key(moving))) {
                items[j] = std::move(items[j - gap]);
                j -= gap;
            }
            items[j] = std::move(moving);
        }
    }
}

}  // namespace

CQuoriantRTDoc::CQuoriantRTDoc(SDocumentServices services)
    : m_services(WithSystemDefaults(std::move(services))),
      m_clock(m_services.utcNow, m_services.localNow),
      m_logClient(m_services.logLink ? TakeLink(m_services) : feed_platform::CreateTracewellLink()),
      m_templates(m_services.installPath()),
      m_formulaEngine([this] { return m_clock.Utc(); })
{
    // Without this read every trace switch stays off and none of the document's lines appear.
    if (m_services.optionStore) {
        options.Load(*m_services.optionStore);
    }
    m_symbols.reserve(200);
    m_reconnectCandidates.reserve(100);
    m_changedRecords.reserve(1000);
}

CQuoriantRTDoc::~CQuoriantRTDoc() = default;

// --- life cycle ---

bool CQuoriantRTDoc::MakeInstallFolderCurrent()
{
    const std::string folder = m_services.installPath();
    if (folder == kUnreadableInstallPath) {
        return true;
    }
    if (!m_services.setCurrentDirectory(folder)) {
        AfxMessageBox("Unable to set program directory!");
        return false;
    }
    return true;
}

bool CQuoriantRTDoc::OnNewDocument()
{
    if (IsCollecting()) {
        MakeInstallFolderCurrent();
        AfxMessageBox("Please stop the data collection before creating the new configuration!");
        return false;
    }
    if (!CDocument::OnNewDocument()) {
        return false;
    }
    m_symbols.clear();
    m_nameIndex.Rebuild(m_symbols);
    m_formulaEngine.RemoveAllSymbols();
    UpdateAllViews();
    return true;
}

bool CQuoriantRTDoc::OnOpenDocument(const std::string& path)
{
    if (IsCollecting()) {
        MakeInstallFolderCurrent();
        AfxMessageBox("Please stop the data collection before opening the configuration!");
        return false;
    }
    if (!CDocument::OnOpenDocument(path)) {
        return false;
    }
    UpdateAllViews();
    MakeInstallFolderCurrent();
    return true;
}

bool CQuoriantRTDoc::OnSaveDocument(const std::string& path)
{
    MakeInstallFolderCurrent();
    // The base clears the modified flag only once the file was written whole.
    return CDocument::OnSaveDocument(path);
}

void CQuoriantRTDoc::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_version << m_edition << static_cast<std::uint32_t>(m_symbols.size());
        for (CSymbolConfig& config : m_symbols) {
            config.Serialize(ar);
        }
        m_formulaEngine.Serialize(ar);
        return;
    }
    std::string version;
    std::string edition;
    ar >> version >> edition;
    if (edition != m_edition) {
        AfxMessageBox("You are trying to open configuration for " + edition + " version of Quoriant RT!");
        // The document and its path stay as they were.
        throw CUserException();
    }
    // The whole file is read before anything of the document changes: a damaged file throws
    // out of here and the open fails with the previous symbol set untouched.
    CSymbolConfigArray symbols = ReadSymbols(ar);
    CFormulaEngine::SymbolList composites;
    if (version != kFirstVersion) {
        CFormulaEngine::ReadBlock(ar, composites);
        // The formula block ends the file; more bytes mean the counts before them were wrong.
        if (ar.GetRemaining() != 0) {
            throw CArchiveException("bytes after the formula block");
        }
    }
    m_symbols = std::move(symbols);
    m_nameIndex.Rebuild(m_symbols);
    m_formulaEngine.RemoveAllSymbols();
    for (auto& composite : composites) {
        m_formulaEngine.AddSymbol(std::move(composite));
    }
    ReportMissingComponents();
}

CSymbolConfigArray CQuoriantRTDoc::ReadSymbols(CArchive& ar) const
{
    std::uint32_t count = 0;
    ar >> count;
    CSymbolConfigArray symbols;
    // Each record takes more than one byte, so a count beyond the bytes left is damage, found
    // before anything is allocated for it.
    for (std::uint32_t read = 0; read < count; ++read) {
        if (ar.GetRemaining() == 0) {
            throw CArchiveException("symbol records end early");
        }
        CSymbolConfig config;
        config.Serialize(ar);
        for (int i = 0; i < m_templates.GetCount(); ++i) {
            if (m_templates[i].name == config.templateName) {
                config.collectionTemplate = m_templates[i];
                break;
            }
        }
        // Moved, not added: the array's Add assigns, which leaves out `spareWord`, and a
        // load followed by a save must give the file back as it was.
        symbols.push_back(std::move(config));
    }
    return symbols;
}

void CQuoriantRTDoc::ReportMissingComponents()
{
    std::vector<std::string> known;
    GetSymbolNames(&known);
    std::string report;
    for (const std::string& name : m_formulaEngine.GetNames()) {
        CFormulaSymbol* composite = nullptr;
        if (!m_formulaEngine.LookupSymbol(name, composite)) {
            continue;
        }
        std::map<std::string, std::string> components;
        composite->GetComponentSymbols(components);
        std::string missing;
        for (const auto& component : components) {
            if (m_nameIndex.Find(component.first) < 0) {
                missing += component.first + ";";
            }
        }
        if (!missing.empty()) {
            report += "Custom/calculated symbol " + name + ":\r\n" + missing + "\r\n";
        }
    }
    if (!report.empty()) {
        AfxMessageBox("There are errors found while loading custom/calculated symbols:\r\nSymbols are not found!\r\n" +
                      report);
    }
}

// --- symbol operations ---

int CQuoriantRTDoc::GetSymbolCount() const
{
    return static_cast<int>(m_symbols.size());
}

bool CQuoriantRTDoc::GetSymbolAt(int position, CSymbolConfig*& out)
{
    if (position < 0 || position >= GetSymbolCount()) {
        return false;
    }
    out = &m_symbols[static_cast<std::size_t>(position)];
    return true;
}

CSymbolConfig* CQuoriantRTDoc::FindSymbol(const std::string& name)
{
    const int position = m_nameIndex.Find(name);
    return position < 0 ? nullptr : &m_symbols[static_cast<std::size_t>(position)];
}

bool CQuoriantRTDoc::GetSymbol(const std::string& name, CSymbolConfig& out) const
{
    const int position = m_nameIndex.Find(name);
    if (position < 0) {
        return false;
    }
    out = m_symbols[static_cast<std::size_t>(position)];
    return true;
}

bool CQuoriantRTDoc::AddSymbol(CSymbolConfig config)
{
    if (m_nameIndex.Find(config.tsSymbol) >= 0) {
        AfxMessageBox("Symbol " + config.tsSymbol + " already exists!");
        return false;
    }
    const int position = m_symbols.Add(config);
    m_nameIndex.Added(m_symbols[static_cast<std::size_t>(position)], position);
    return true;
}

// The engine stores every symbol it subscribes through here, so the index moves by the one
// name that changed and is never rebuilt for an update.
bool CQuoriantRTDoc::UpdateSymbol(const std::string& name, const CSymbolConfig& config)
{
    const int position = m_nameIndex.Find(name);
    if (position < 0) {
        return false;
    }
    CSymbolConfig& existing = m_symbols[static_cast<std::size_t>(position)];
    // Copies: `name` may be the stored symbol's own, which the assignment changes.
    const std::string oldName = name;
    const std::string oldVendorSymbol = existing.vendorSymbol;
    existing = config;
    m_nameIndex.Replaced(m_symbols, position, oldName, oldVendorSymbol);
    return true;
}

bool CQuoriantRTDoc::DeleteSymbol(CSymbolConfig config)
{
    const int position = m_nameIndex.Find(config.tsSymbol);
    if (position < 0) {
        AfxMessageBox("Symbol " + config.tsSymbol + " doesn't exist!");
        return false;
    }
    m_symbols.erase(m_symbols.begin() + position);
    m_nameIndex.Rebuild(m_symbols);
    return true;
}

bool CQuoriantRTDoc::IsSymbolNameFree(const std::string& name) const
{
    return m_nameIndex.Find(name) < 0;
}

bool CQuoriantRTDoc::IsVendorSymbolFree(const CSymbolConfig& config) const
{
    return !m_nameIndex.HasVendorSymbol(config.vendorSymbol);
}

void CQuoriantRTDoc::GetSymbolNames(std::vector<std::string>* names) const
{
    if (names != nullptr) {
        m_nameIndex.AppendNames(*names);
    }
}

bool CQuoriantRTDoc::IsTemplateUsed(const std::string& templateName, std::string& symbol) const
{
    bool used = false;
    for (const CExecutingRealTimeRequest& entry : m_collection) {
        for (const CSymbolConfig& config : entry.symbols) {
            if (config.templateName == templateName) {
                symbol = config.tsSymbol;
                used = true;
            }
        }
    }
    return used;
}

bool CQuoriantRTDoc::IsCompositeCollected(const std::string& compositeName) const
{
    CFormulaSymbol* composite = nullptr;
    if (!m_formulaEngine.LookupSymbol(compositeName, composite)) {
        return false;
    }
    std::map<std::string, std::string> components;
    composite->GetComponentSymbols(components);
    for (const auto& component : components) {
        CSymbolConfig config;
        if (!component.first.empty() && GetSymbol(component.first, config) && IsSymbolCollected(config)) {
            return true;
        }
    }
    return false;
}

void CQuoriantRTDoc::SortBySymbol(int direction)
{
    if (IsCollecting()) {
        return;
    }
    ShellSort(m_symbols, direction, [](const CSymbolConfig& c) -> const std::string& { return c.tsSymbol; });
    m_nameIndex.Rebuild(m_symbols);
    SetModifiedFlag();
    UpdateAllViews();
}

void CQuoriantRTDoc::SortByVendorSymbol(int direction)
{
    if (IsCollecting()) {
        return;
    }
    ShellSort(m_symbols, direction, [](const CSymbolConfig& c) -> const std::string& { return c.vendorSymbol; });
    m_nameIndex.Rebuild(m_symbols);
    SetModifiedFlag();
    UpdateAllViews();
}

void CQuoriantRTDoc::SortCompositeSymbols(int direction)
{
    if (IsCollecting()) {
        return;
    }
    ShellSort(m_formulaEngine.GetNames(), direction, [](const std::string& name) -> const std::string& { return name; });
    SetModifiedFlag();
    UpdateAllViews();
}

std::string CQuoriantRTDoc::GetRequestKey(const CSymbolConfig* config) const
{
    return config != nullptr ? BuildRequestKey(*config) : std::string();
}

void CQuoriantRTDoc::WriteToLog(const std::string& /*fileName*/, const std::string& text)
{
    CLogMessage message;
    message.SetText(text);
    message.SetFunctionName("WriteToLog");
    message.SetClassName("CQuoriantRTDoc");
    message.SetApplicationName(AfxGetAppName());
    m_logClient.SendLogMessage(&message);
}

bool CQuoriantRTDoc::TraceOn() const
{
    return options.m_ruvSysTrace != 0;
}

bool CQuoriantRTDoc::DetailedTraceOn() const
{
    return options.m_ruvSysTrace != 0 && options.m_sysLogLevel != 0;
}
