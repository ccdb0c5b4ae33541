#include "framework/controls/ColumnFit.h"

#include <algorithm>

CColumnFit::SRows CColumnFit::MeasuredRows(int topRow, int shownRows, int rowCount)
{
    const int rows = std::max(rowCount, 0);
    const int first = std::clamp(topRow, 0, rows);
    const int count = std::min({std::max(shownRows, 0) + 1, kMeasuredRows, rows - first});
    return SRows{first, count};
}

CColumnFit::CColumnFit(int baseWidth, int margins) : m_base(std::max(baseWidth, 0)), m_margins(margins), m_widest(0) {}

void CColumnFit::Header(int textWidth, int markWidth)
{
    m_widest = std::max(m_widest, textWidth + m_margins + std::max(markWidth, 0));
}

void CColumnFit::Cell(int textWidth)
{
    // An empty cell needs no room: an empty column keeps its owner's width.
    if (textWidth > 0) {
        m_widest = std::max(m_widest, textWidth + m_margins);
    }
}

int CColumnFit::Width() const
{
    return std::max(m_base, m_widest);
}

int CColumnFit::Widened(int current) const
{
    return std::max(current, Width());
}
