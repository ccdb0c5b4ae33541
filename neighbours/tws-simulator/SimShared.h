#pragma once

#include "neighbours/tws-simulator/SimPacing.h"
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
    // The version answered to clients of the unframed handshake (76 unless chosen; the lookup
    // tool's clients are tried at 14, 15 and 20 and up). Set before the first connection.
    static constexpr int kDefaultLegacyVersion = 76;
    int GetLegacyServerVersion() const { return m_legacyServerVersion; }
    void SetLegacyServerVersion(int version) { m_legacyServerVersion = version; }
    const CSimScript& GetScript() const { return m_script; }
    std::int64_t Now() const { return m_wallClock(); }
    CSimRequestLog& GetLog() { return m_log; }
    // History pacing, counted across every connection as one workstation does.
    CSimPacing& GetPacing() { return m_pacing; }

    // Numbers a new connection (1, 2, ...).
    int NextConnection();
    // Whether the script refuses this connection.
    bool Refuses(int connection) const;
    // The first rule for this trigger and symbol that may still fire; marks a "once" rule as
    // fired. nullptr when none.
    const SimRule* Claim(const std::string& trigger, const std::string& symbol);

private:
    const int m_serverVersion;
    int m_legacyServerVersion = kDefaultLegacyVersion;
    const CSimScript m_script;
    const WallClock m_wallClock;
    CSimRequestLog m_log;
    CSimPacing m_pacing;
    std::mutex m_lock;
    int m_connections = 0;
    std::vector<bool> m_fired;
};
