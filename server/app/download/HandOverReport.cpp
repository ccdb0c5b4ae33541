#include "server/app/download/HandOverReport.h"

#include <algorithm>

void CHandOverReport::Add(const std::string& symbol, const std::string& reason)
{
    ++m_count;
    auto group = std::find_if(m_groups.begin(), m_groups.end(), [&](const Group& g) { return g.reason == reason; });
    if (group == m_groups.end()) {
        m_groups.push_back({reason, {}, 0});
        group = m_groups.end() - 1;
    }
    ++group->count;
    // Only what the message shows is kept: a batch may hold thousands of orders.
    if (group->symbols.size() < kMaxNamedSymbols) {
        group->symbols.push_back(symbol.size() > kMaxNameLength ? symbol.substr(0, kMaxNameLength) + "..." : symbol);
    }
}

std::string CHandOverReport::Line(const Group& group)
{
    std::string line = group.reason + ": ";
    for (std::size_t i = 0; i < group.symbols.size(); ++i) {
        line += (i == 0 ? "" : ", ") + (group.symbols[i].empty() ? std::string("(no name)") : group.symbols[i]);
    }
    if (group.count > group.symbols.size()) {
        line += " and " + std::to_string(group.count - group.symbols.size()) + " more";
    }
    return line;
}

std::string CHandOverReport::Text() const
{
    if (m_count == 0) {
        return std::string();
    }
    std::string text = kLead;
    std::size_t told = 0;
    for (std::size_t i = 0; i < m_groups.size() && i < kMaxReasons; ++i) {
        text += "\n" + Line(m_groups[i]);
        told += m_groups[i].count;
    }
    if (told < m_count) {
        text += "\n" + std::to_string(m_count - told) + " more for other reasons";
    }
    return text;
}
