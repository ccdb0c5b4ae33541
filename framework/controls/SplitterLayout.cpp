#include "framework/controls/SplitterLayout.h"

#include <algorithm>

namespace controls {

int SplitterLayout::ClampLeft(int leftWidth, int clientWidth) const
{
    const int most = std::max(0, clientWidth - m_barWidth - m_minimum);
    return std::clamp(leftWidth, std::min(m_minimum, most), most);
}

Rect SplitterLayout::LeftPane(const Rect& client, int leftWidth) const
{
    const int left = ClampLeft(leftWidth, client.Width());
    return Rect{client.left, client.top, client.left + left, client.bottom};
}

Rect SplitterLayout::Bar(const Rect& client, int leftWidth) const
{
    const int left = ClampLeft(leftWidth, client.Width());
    return Rect{client.left + left, client.top, client.left + left + m_barWidth, client.bottom};
}

Rect SplitterLayout::RightPane(const Rect& client, int leftWidth) const
{
    const int left = ClampLeft(leftWidth, client.Width());
    return Rect{std::min(client.right, client.left + left + m_barWidth), client.top, client.right, client.bottom};
}

}  // namespace controls
