#pragma once

#include "neighbours/tws-simulator/SimRequestLog.h"
#include "neighbours/tws-simulator/SimScript.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

// What all connections of one simulator share: the answered version, the script, the wall
// clock, the request record, the connection count and which "once" rules have fired.
class CSimShared {
public:
    using WallClock = std::function<std::int64_t()>;  // UTC seconds since 1970

    CSimShared(int serverVersion, CSimScript script, WallClock wallClock);

    int GetServerVersion() const { return m_serverVersion; }
    const CSimScript& GetScript() const { return m_script; }
    std::int64_t Now() const { return m_wallClock(); }
    CSimRequestLog& GetLog() { return m_log; }

    // Numbers a new connection (1, 2, ...).
    int NextConnection();
    // Whether the script refuses this connection.
    bool Refuses(int connection) const;
    // The first rule for this trigger and symbol that may still fire; marks a "once" rule as
    // fired. nullptr when none.
    const SimRule* Claim(const std::string& trigger, const std::string& symbol);

private:
    const int m_serverVersion;
    const CSimScript m_script;
    const WallClock m_wallClock;
    CSimRequestLog m_log;
    std::mutex m_lock;
    int m_connections = 0;
    std::vector<bool> m_fired;
};
