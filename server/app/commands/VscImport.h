#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class CQuoriantRTDoc;
class IFileOpenDialog;

// "Import Quoriant RT 2.0 *.vsc configuration": symbols from an older version's file. The file
// is an archive: a 32-bit record count, then per record four archive strings (vendor symbol,
// TS/MS name, an unused text, template name). Each record becomes a default symbol with the
// template "Stock", added when its vendor symbol is free.
//
// The whole file is checked before anything is added: a count the file's length cannot hold,
// a record cut short, or bytes after the last record make it "damaged", and then nothing is
// added at all. Records whose TS/MS name the set (or an earlier record) has already are left
// out and named together in one message at the end, never one box per record.
class CVscImport {
public:
    struct SRecord {
        std::string vendorSymbol;
        std::string tsSymbol;
    };

    static constexpr const char* kFilter = "*.vsc";
    static constexpr const char* kTitle = "Please select Quoriant RT configuration file";
    static constexpr const char* kTemplateName = "Stock";
    // Each record holds at least its four string lengths.
    static constexpr std::size_t kMinimumRecordSize = 4;

    // Records added between two calls of the pause: enough to make its cost small, few enough
    // that the quotes waiting on the main thread go on within a few milliseconds.
    static constexpr int kRecordsPerPause = 1000;
    // Names the message of names already taken lists; the others are counted.
    static constexpr std::size_t kNamesShown = 20;

    // `pause` runs every kRecordsPerPause records while a file is imported, with the document
    // whole: the frame lets the other threads' waiting messages (the feed's quotes) through, so
    // an import of many symbols does not hold the quotes for its whole length.
    CVscImport(CQuoriantRTDoc& document, IFileOpenDialog& dialog, std::function<void()> pause = {})
        : m_document(document), m_dialog(dialog), m_pause(std::move(pause))
    {
    }

    void Run();
    // Imports the file at `path`; the number of symbols added.
    int ImportFile(const std::string& path);
    // The records of a whole file; nothing when it is damaged.
    static std::optional<std::vector<SRecord>> Parse(const std::vector<std::uint8_t>& bytes);
    // The one message about names already taken, each name once in the order met: the first
    // kNamesShown named, the rest counted.
    static std::string TakenNamesMessage(const std::vector<std::string>& names);

private:
    enum class EAdded { added, skipped, nameTaken };
    EAdded AddRecord(const SRecord& record);

    CQuoriantRTDoc& m_document;
    IFileOpenDialog& m_dialog;
    std::function<void()> m_pause;
};
