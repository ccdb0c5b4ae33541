#include "server/app/commands/VscImport.h"

#include "framework/afx/Archive.h"
#include "framework/afx/Document.h"
#include "framework/afx/MessageBox.h"
#include "server/app/commands/CommandDialogs.h"
#include "server/symbols/document/QuoriantRTDoc.h"

#include <set>
#include <utility>

void CVscImport::Run()
{
    const std::optional<std::string> path = m_dialog.Choose(kFilter, kTitle);
    if (path) {
        ImportFile(*path);
    }
}

int CVscImport::ImportFile(const std::string& path)
{
    std::vector<std::uint8_t> bytes;
    if (!CDocument::ReadFileBytes(path, bytes)) {
        AfxMessageBox("Unable to open the file " + path + "!");
        return 0;
    }
    const std::optional<std::vector<SRecord>> records = Parse(bytes);
    if (!records) {
        AfxMessageBox("The file " + path + " is damaged!");
        return 0;
    }
    // Room for every record at once: the array of large configurations then grows once, not
    // again and again while the import holds the quotes.
    m_document.GetSymbols().reserve(m_document.GetSymbols().size() + records->size());
    int added = 0;
    int sincePause = 0;
    std::vector<std::string> taken;
    std::set<std::string> seen;
    for (const SRecord& record : *records) {
        const EAdded result = AddRecord(record);
        if (result == EAdded::added) {
            ++added;
        } else if (result == EAdded::nameTaken && seen.insert(record.tsSymbol).second) {
            taken.push_back(record.tsSymbol);
        }
        if (++sincePause == kRecordsPerPause && m_pause) {
            sincePause = 0;
            m_pause();
        }
    }
    if (added > 0) {
        m_document.UpdateAllViews();
        m_document.SetModifiedFlag();
    }
    if (!taken.empty()) {
        AfxMessageBox(TakenNamesMessage(taken));
    }
    return added;
}

std::string CVscImport::TakenNamesMessage(const std::vector<std::string>& names)
{
    // One name keeps the document's own words for it.
    if (names.size() == 1) {
        return "Symbol " + names.front() + " already exists!";
    }
    std::string text = "These symbols already exist and were not imported:";
    for (std::size_t i = 0; i < names.size() && i < kNamesShown; ++i) {
        text += "\r\n" + names[i];
    }
    if (names.size() > kNamesShown) {
        text += "\r\n... and " + std::to_string(names.size() - kNamesShown) + " more";
    }
    return text;
}

std::optional<std::vector<CVscImport::SRecord>> CVscImport::Parse(const std::vector<std::uint8_t>& bytes)
{
    std::vector<SRecord> records;
    try {
        CArchive ar(bytes.data(), bytes.size());
        std::uint32_t count = 0;
        ar >> count;
        if (count > ar.GetRemaining() / kMinimumRecordSize) {
            return std::nullopt;
        }
        records.reserve(count);
        for (std::uint32_t i = 0; i < count; ++i) {
            SRecord record;
            std::string unused;
            std::string templateName;
            ar >> record.vendorSymbol >> record.tsSymbol >> unused >> templateName;
            records.push_back(std::move(record));
        }
        if (ar.GetRemaining() != 0) {
            return std::nullopt;
        }
    } catch (const CArchiveException&) {
        return std::nullopt;
    }
    return records;
}

CVscImport::EAdded CVscImport::AddRecord(const SRecord& record)
{
    // A symbol without either name could be neither shown nor requested.
    if (record.vendorSymbol.empty() || record.tsSymbol.empty()) {
        return EAdded::skipped;
    }
    CSymbolConfig symbol;
    symbol.vendorSymbol = record.vendorSymbol;
    symbol.tsSymbol = record.tsSymbol;
    symbol.templateName = kTemplateName;
    const auto& templates = m_document.GetTemplates();
    for (int i = 0; i < templates.GetCount(); ++i) {
        if (templates[i].name == symbol.templateName) {
            symbol.collectionTemplate = templates[i];
            break;
        }
    }
    if (!m_document.IsVendorSymbolFree(symbol)) {
        return EAdded::skipped;
    }
    // Checked here, so the document's own refusal (a box for each) is never reached.
    if (!m_document.IsSymbolNameFree(symbol.tsSymbol)) {
        return EAdded::nameTaken;
    }
    return m_document.AddSymbol(std::move(symbol)) ? EAdded::added : EAdded::skipped;
}
