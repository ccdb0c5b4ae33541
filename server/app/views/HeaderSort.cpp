#include "server/app/views/HeaderSort.h"

#include "server/symbols/document/QuoriantRTDoc.h"

CHeaderSort::CHeaderSort(EViewKind view, CQuoriantRTDoc* document)
    : m_view(view), m_document(document), m_mark(view == EViewKind::composite ? 2 : 0)
{
}

bool CHeaderSort::OnHeaderClick(int column)
{
    if (column != 0 || m_document == nullptr || m_view == EViewKind::templates) {
        return false;
    }
    // The document sorts nothing while collection runs.
    if (m_document->IsCollecting()) {
        return false;
    }
    const bool sorted = m_mark == 1 || m_mark == 2;
    const int direction = sorted ? 1 : 2;
    if (m_view == EViewKind::composite) {
        m_document->SortCompositeSymbols(direction);
    } else if (m_document->options.m_sortDirection != 0) {
        m_document->SortBySymbol(direction);
    } else {
        m_document->SortByVendorSymbol(direction);
    }
    m_mark = sorted ? 0 : 1;
    return true;
}
