#pragma once

#include <string>

class CQuoriantRTDoc;
class CSymbolConfig;
class IFrameRefresh;
class ISymbolSheet;

// The quotes view's symbol commands: add, edit, copy and delete a symbol of the document
// through the symbol configuration sheet, with the refusals and warnings the user sees.
// Every command works on a copy; the document changes only when the sheet ends with OK and
// the result passes the checks.
class CSymbolCommands {
public:
    CSymbolCommands(CQuoriantRTDoc& document, ISymbolSheet& sheet, IFrameRefresh& refresh)
        : m_document(document), m_sheet(sheet), m_refresh(refresh)
    {
    }

    void OnAddSymbol();
    // `row` indexes the document's symbols; `gridRow` is the grid row to redraw.
    void OnEditSymbol(int row, int gridRow);
    void OnCopySymbol(int row);
    void OnDeleteSymbol(int row);

private:
    // A new name must be set, with a vendor symbol, and taken neither by a symbol nor by a
    // composite symbol; otherwise the refusal has been shown.
    bool CheckNewName(const CSymbolConfig& symbol) const;
    void AddEdited(const CSymbolConfig& symbol);
    void StoreEdited(const CSymbolConfig& stored, const CSymbolConfig& edited, int gridRow);

    CQuoriantRTDoc& m_document;
    ISymbolSheet& m_sheet;
    IFrameRefresh& m_refresh;
};
