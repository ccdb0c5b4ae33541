#pragma once

// The main frame's symbol, composite-symbol and template operations as the views reach them.
// The views hand over the selected row (a 0-based index into the list the view shows, -1
// without a selection); the symbol and template operations also get a flag that is 1 when the
// call comes from a view. The frame implements it, so the views need no frame header.
class IMainFrameOperations {
public:
    virtual ~IMainFrameOperations() = default;

    virtual void OnAddSymbol(int flag, int row) = 0;
    virtual void OnEditSymbol(int flag, int row) = 0;
    virtual void OnCopySymbol(int flag, int row) = 0;
    virtual void OnDeleteSymbol(int flag, int row) = 0;
    virtual void StartSymbolCollection(int row) = 0;
    virtual void StopSymbolCollection(int row) = 0;

    virtual void OnAddCompositeSymbol(int row) = 0;
    virtual void OnEditCompositeSymbol(int row) = 0;
    virtual void OnCopyCompositeSymbol(int row) = 0;
    virtual void OnDeleteCompositeSymbol(int row) = 0;

    virtual void OnAddTemplate(int flag, int row) = 0;
    virtual void OnEditTemplate(int flag, int row) = 0;
    virtual void OnCopyTemplate(int flag, int row) = 0;
    virtual void OnDeleteTemplate(int flag, int row) = 0;
};
