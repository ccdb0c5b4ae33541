#include "neighbours/tws-simulator/SimShared.h"

CSimShared::CSimShared(int serverVersion, CSimScript script, WallClock wallClock)
    : m_serverVersion(serverVersion),
      m_script(std::move(script)),
      m_wallClock(std::move(wallClock)),
      m_fired(m_script.rules.size(), false)
{
}

int CSimShared::NextConnection()
{
    std::lock_guard<std::mutex> lock(m_lock);
    return ++m_connections;
}

bool CSimShared::Refuses(int connection) const
{
    return m_script.refuse == CSimScript::kAllConnections || connection <= m_script.refuse;
}

const SimRule* CSimShared::Claim(const std::string& trigger, const std::string& symbol)
{
    std::lock_guard<std::mutex> lock(m_lock);
    for (std::size_t i = 0; i < m_script.rules.size(); ++i) {
        const SimRule& rule = m_script.rules[i];
        if (rule.trigger != trigger || (!rule.symbol.empty() && rule.symbol != symbol) || m_fired[i]) {
            continue;
        }
        if (rule.once) {
            m_fired[i] = true;
        }
        return &rule;
    }
    return nullptr;
}
