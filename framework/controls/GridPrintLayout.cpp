#include "framework/controls/GridPrintLayout.h"

#include <algorithm>
#include <cmath>

CGridPrintLayout::CGridPrintLayout(const std::vector<int>& columnWidths, int rowHeight, int rowCount, int screenDpi,
                                   int pageWidth, int pageHeight, int printerDpi)
    : m_rowCount(std::max(rowCount, 0))
{
    long long totalWidth = 0;
    for (int width : columnWidths) {
        totalWidth += std::max(width, 0);
    }
    m_scale = screenDpi > 0 && printerDpi > 0 ? static_cast<double>(printerDpi) / screenDpi : 1.0;
    if (totalWidth > 0 && pageWidth > 0 && totalWidth * m_scale > pageWidth) {
        m_scale = static_cast<double>(pageWidth) / static_cast<double>(totalWidth);
    }
    // Lefts are summed in screen pixels and scaled once, so rounding never adds up across
    // columns and the last edge stays inside the page.
    long long left = 0;
    for (int width : columnWidths) {
        left += std::max(width, 0);
        m_columnLefts.push_back(static_cast<int>(std::floor(static_cast<double>(left) * m_scale)));
    }
    m_rowHeight = std::max(1, static_cast<int>(std::lround(std::max(rowHeight, 1) * m_scale)));
    m_rowsPerPage = std::max(1, pageHeight / m_rowHeight - 1);
    m_pageCount = std::max(1, (m_rowCount + m_rowsPerPage - 1) / m_rowsPerPage);
}

int CGridPrintLayout::RowsOnPage(int page) const
{
    if (page < 0 || page >= m_pageCount) {
        return 0;
    }
    return std::clamp(m_rowCount - FirstRow(page), 0, m_rowsPerPage);
}
