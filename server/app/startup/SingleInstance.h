#pragma once

class IStartupSystem;

// One server at a time: the first copy creates "DODURE__EVENT" and keeps it open; a second
// copy finds it and stops with a message. While "TALU__EVENT" exists (a test or support
// setting) copies run side by side and none creates the event.
class CSingleInstance {
public:
    enum EOutcome {
        run,             // this copy owns the event
        runAlongside,    // "TALU__EVENT" exists: no check
        anotherRuns,     // refused with the message
        eventFailed,     // the event could not be created: end without a message
    };

    static constexpr const char* kEventName = "DODURE__EVENT";
    static constexpr const char* kOverrideEventName = "TALU__EVENT";

    static EOutcome Check(IStartupSystem& system);
    static bool MayRun(EOutcome outcome) { return outcome == run || outcome == runAlongside; }
};
