#include "server/app/startup/SingleInstance.h"

#include "framework/afx/MessageBox.h"
#include "server/app/startup/StartupSystem.h"

CSingleInstance::EOutcome CSingleInstance::Check(IStartupSystem& system)
{
    if (system.EventExists(kOverrideEventName)) {
        return runAlongside;
    }
    if (system.EventExists(kEventName)) {
        AfxMessageBox("You can run one copy of ZuRaveve server or Quoriant RT at the same time!");
        return anotherRuns;
    }
    return system.CreateInstanceEvent(kEventName) ? run : eventFailed;
}
