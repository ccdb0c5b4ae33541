#include "framework/controls/OutlookBarLayout.h"

#include <algorithm>

namespace controls {

Rect OutlookBarLayout::FolderCaption(int folder) const
{
    if (folder <= m_open) {
        const int top = m_client.top + folder * m_caption;
        return Rect{m_client.left, top, m_client.right, top + m_caption};
    }
    const int below = m_folders - folder;  // captions from this one to the last
    const int top = m_client.bottom - below * m_caption;
    return Rect{m_client.left, top, m_client.right, top + m_caption};
}

Rect OutlookBarLayout::ItemArea() const
{
    const int top = m_client.top + (m_open + 1) * m_caption;
    const int bottom = m_client.bottom - (m_folders - m_open - 1) * m_caption;
    return Rect{m_client.left, top, m_client.right, std::max(top, bottom)};
}

Rect OutlookBarLayout::Item(int item) const
{
    const Rect area = ItemArea();
    const int top = area.top + item * m_item;
    return Rect{area.left, top, area.right, top + m_item};
}

OutlookBarLayout::Hit OutlookBarLayout::HitTest(int x, int y, int itemCount) const
{
    if (!m_client.Contains(x, y)) {
        return Hit{};
    }
    for (int folder = 0; folder < m_folders; ++folder) {
        if (FolderCaption(folder).Contains(x, y)) {
            return Hit{Hit::kFolder, folder};
        }
    }
    const Rect area = ItemArea();
    if (m_open < 0 || m_open >= m_folders || !area.Contains(x, y) || m_item <= 0) {
        return Hit{};
    }
    const int item = (y - area.top) / m_item;
    if (item >= itemCount || Item(item).bottom > area.bottom) {
        return Hit{};
    }
    return Hit{Hit::kItem, item};
}

}  // namespace controls
