#pragma once

#include <memory>
#include <string>

class CFormulaSymbol;
class CQuoriantRTDoc;
class ICompositeSheet;

// The composite quotes view's commands: add, edit, copy and delete a composite symbol of the
// document's formula engine through the composite-symbol sheet. Nothing changes while a
// component of the composite is collected.
class CCompositeCommands {
public:
    CCompositeCommands(CQuoriantRTDoc& document, ICompositeSheet& sheet) : m_document(document), m_sheet(sheet) {}

    void OnAddCompositeSymbol();
    void OnEditCompositeSymbol(int row);
    void OnCopyCompositeSymbol(int row);
    void OnDeleteCompositeSymbol(int row);

private:
    // Runs the sheet until it ends with Cancel, an empty name or a name that is free (a taken
    // one is refused and the sheet opens again). True for a free name.
    bool EditUntilFree(CFormulaSymbol& symbol);
    bool IsFree(const std::string& name) const;
    void AddEdited(std::unique_ptr<CFormulaSymbol> symbol);
    bool StoreRenamed(const std::string& oldName, int row, std::unique_ptr<CFormulaSymbol> symbol);
    // The composite at the row, or null.
    CFormulaSymbol* At(int row) const;
    void Changed();

    CQuoriantRTDoc& m_document;
    ICompositeSheet& m_sheet;
};
