// Reads arbitrary bytes as a symbol-set (".qvs") file: the header, the symbol records and the
// formula block. No input may crash or allocate by a count it has not checked against the
// bytes that follow; a file that does not read whole leaves the document as it was, and what
// does read stores again.
#include "framework/afx/Archive.h"
#include "framework/afx/MessageBox.h"
#include "framework/afx/UserException.h"
#include "server/symbols/document/QuoriantRTDoc.h"
#include "server/symbols/formulas/FormulaLibrary.h"
#include "server/symbols/formulas/tests/FakeFormulaLibrary.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

class CNoViewer : public ITracewellLink {
public:
    std::optional<std::uint32_t> FindViewer() override { return std::nullopt; }
    bool IsWindow(std::uint32_t) override { return false; }
    bool SendCopyData(std::uint32_t, const std::uint8_t*, std::size_t) override { return false; }
};

std::vector<std::uint8_t> Stored(CQuoriantRTDoc& document)
{
    CArchive out;
    document.Serialize(out);
    return out.GetBuffer();
}

void Read(CQuoriantRTDoc& document, const std::vector<std::uint8_t>& bytes)
{
    CArchive ar(bytes.data(), bytes.size());
    document.Serialize(ar);
}

// One document for the whole run (building one costs more than reading most inputs). Each
// input is read over the same set of one symbol, so that every run starts alike and a read
// that fails can be seen to leave that set whole.
CQuoriantRTDoc& Document()
{
    static CQuoriantRTDoc* document = [] {
        afx::SetMessageBoxHandler([](const std::string&, unsigned) { return static_cast<int>(afx::kIdOk); });
        CFormulaLibrary::Instance().Configure(std::make_shared<CFakeFormulaLibrary>(),
                                              [] { return std::optional<std::string>("C:\\Zorv"); });
        SDocumentServices services;
        services.installPath = [] { return std::string("-1"); };
        services.setCurrentDirectory = [](const std::string&) { return true; };
        services.logLink = std::make_unique<CNoViewer>();
        auto* made = new CQuoriantRTDoc(std::move(services));
        CSymbolConfig resident;
        resident.tsSymbol = "MSFT";
        resident.vendorSymbol = "MSFT";
        made->AddSymbol(resident);
        return made;
    }();
    return *document;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CQuoriantRTDoc& document = Document();
    static const std::vector<std::uint8_t> resident = Stored(document);
    bool read = false;
    try {
        CArchive ar(data, size);
        document.Serialize(ar);
        read = true;
    } catch (const CArchiveException&) {
    } catch (const CUserException&) {
    }
    const std::vector<std::uint8_t> stored = Stored(document);
    if (!read) {
        if (stored != resident) {
            __builtin_trap();
        }
        return 0;
    }
    // What was read stores again (above); the next input starts from the resident set.
    Read(document, resident);
    return 0;
}
