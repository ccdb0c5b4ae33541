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

namespace {

class CNoViewer : public ITracewellLink {
public:
    std::optional<std::uint32_t> FindViewer() override { return std::nullopt; }
    bool IsWindow(std::uint32_t) override { return false; }
    bool SendCopyData(std::uint32_t, const std::uint8_t*, std::size_t) override { return false; }
};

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
        return new CQuoriantRTDoc(std::move(services));
    }();
    return *document;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CQuoriantRTDoc& document = Document();
    const int before = document.GetSymbolCount();
    try {
        CArchive ar(data, size);
        document.Serialize(ar);
    } catch (const CArchiveException&) {
        if (document.GetSymbolCount() != before) {
            __builtin_trap();
        }
    } catch (const CUserException&) {
    }
    CArchive out;
    document.Serialize(out);
    return 0;
}
