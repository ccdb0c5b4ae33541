#pragma once

#include "server/app/dialogs/FindReplaceValues.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CCollectionTemplate;
class CFormulaSymbol;
class CQuoriantRTDoc;
class CSymbolConfig;

// The dialogs and sheets the frame's commands open, as the commands see them: each edits a
// copy it is given and answers true for OK, false for Cancel. The window side implements
// them with the real sheets; tests answer them directly.

// The symbol configuration sheet "Symbol configuration".
class ISymbolSheet {
public:
    virtual ~ISymbolSheet() = default;
    virtual bool Edit(CSymbolConfig& symbol) = 0;
};

// The composite-symbol sheet; the symbol names are those of the loaded symbol set, offered
// as components.
class ICompositeSheet {
public:
    virtual ~ICompositeSheet() = default;
    virtual bool Edit(CFormulaSymbol& symbol, const std::vector<std::string>& symbolNames) = 0;
};

// The collection template dialog "Template".
class ITemplateDialog {
public:
    virtual ~ITemplateDialog() = default;
    virtual bool Edit(CCollectionTemplate& collectionTemplate) = 0;
};

// "Select symbols": the positions in the document's symbol array of the rows picked.
class ISymbolChooser {
public:
    virtual ~ISymbolChooser() = default;
    virtual bool Choose(CQuoriantRTDoc& document, std::vector<std::uint32_t>& positions) = 0;
};

// The group-operation settings dialogs ("Data", "Connection"): the settings land in a default
// symbol configuration.
class IGroupSettingsDialog {
public:
    virtual ~IGroupSettingsDialog() = default;
    virtual bool Edit(CSymbolConfig& settings) = 0;
};

// "Find and replace symbol".
class IFindReplaceDialog {
public:
    virtual ~IFindReplaceDialog() = default;
    virtual bool Ask(SFindReplaceValues& values) = 0;
};

// The "Warning" text box.
class IWarningDialog {
public:
    virtual ~IWarningDialog() = default;
    virtual void Show(const std::string& text) = 0;
};

// A file-open dialog; nothing when cancelled.
class IFileOpenDialog {
public:
    virtual ~IFileOpenDialog() = default;
    virtual std::optional<std::string> Choose(const std::string& filter, const std::string& title) = 0;
};
