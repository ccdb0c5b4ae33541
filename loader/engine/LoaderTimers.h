#pragma once

// The window's timers as the engine uses them; each tick comes back as CDownloadEngine::OnTimer.
class ILoaderTimers {
public:
    virtual ~ILoaderTimers() = default;
    virtual void SetTimer(unsigned id, unsigned milliseconds) = 0;
    virtual void KillTimer(unsigned id) = 0;
};
