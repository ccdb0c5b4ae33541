#pragma once

#include "server/app/dialogs/FindReplaceValues.h"

#include <map>
#include <string>
#include <vector>

class CQuoriantRTDoc;
class CSymbolConfig;
class IFindReplaceDialog;
class IWarningDialog;

// "Find and replace symbol": renames the symbols whose TS/MS and vendor symbols hold the
// checked "Find what" texts. A new name passes the same checks as an edit in the symbol
// sheet: it must not be empty, must not be taken by a symbol or a composite symbol, and the
// composite symbols that use the old name are listed. What could not be replaced, and the
// composites to correct, are shown in the warning box afterwards. A rename marks the document
// modified and updates the views.
class CFindReplaceSymbols {
public:
    CFindReplaceSymbols(CQuoriantRTDoc& document, IFindReplaceDialog& dialog, IWarningDialog& warning)
        : m_document(document), m_dialog(dialog), m_warning(warning)
    {
    }

    void Run();
    // The replacement over the document with the dialog's values; the warning's text (empty
    // when there is nothing to warn of).
    std::string Replace(const SFindReplaceValues& values);

    // Every occurrence of `find` in `text` replaced; an empty `find` replaces nothing.
    static std::string ReplaceAll(const std::string& text, const std::string& find, const std::string& replacement);
    static bool Matches(const CSymbolConfig& symbol, const SFindReplaceValues& values);

private:
    struct SOutcome {
        std::map<std::string, std::string> taken;  // old name -> new name already in use
        std::vector<std::string> emptied;          // old names whose new name or vendor would be empty
        std::string dependents;                    // the composites to correct, per renamed symbol
        bool changed = false;
    };

    void ReplaceOne(const CSymbolConfig& symbol, const SFindReplaceValues& values, SOutcome& outcome);
    static std::string WarningText(const SOutcome& outcome);

    CQuoriantRTDoc& m_document;
    IFindReplaceDialog& m_dialog;
    IWarningDialog& m_warning;
};
