#pragma once

// The main frame's window timers, as the collection engine sets and kills them.
class IEngineTimers {
public:
    virtual ~IEngineTimers() = default;
    // Starts the timer, or changes the period of a running one.
    virtual void Set(unsigned id, unsigned periodMs) = 0;
    virtual void Kill(unsigned id) = 0;
};
