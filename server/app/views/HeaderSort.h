#pragma once

#include "server/app/views/ViewKind.h"

class CQuoriantRTDoc;

// The sort by a click on the first column's header of a quote view, and the sort mark the
// grid shows on header cell (0, 0). A mark of 1 or 2 sorts ascending next and clears the
// mark; any other mark sorts descending and sets it to 1.
//
// The mark changes only when the document really sorted: it refuses while symbols are
// collected, and a mark that moved anyway would show an order the rows do not have.
class CHeaderSort {
public:
    // The quotes view starts at the grid's default mark (0), the composite view at 2.
    CHeaderSort(EViewKind view, CQuoriantRTDoc* document);

    // A click on the header of `column`; true when the document sorted.
    bool OnHeaderClick(int column);

    int GetMark() const { return m_mark; }
    void SetMark(int mark) { m_mark = mark; }
    void SetDocument(CQuoriantRTDoc* document) { m_document = document; }

private:
    EViewKind m_view;
    CQuoriantRTDoc* m_document;
    int m_mark;
};
