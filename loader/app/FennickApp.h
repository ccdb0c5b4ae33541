#pragma once

#include "framework/afx/WinApp.h"
#include "loader/app/NamedEvent.h"

// The loader's application: one instance at a time, its dialog as the main window; the
// program ends when the dialog closes.
class CFennickApp : public CWinApp {
public:
    static constexpr const char* kInstanceEventName = "FENNICK_APP__EVENT";

    // pacingScale below 1 shortens the broker's pacing, for the test build's loader against a
    // simulator paced alike; the shipped program keeps the broker's (1).
    explicit CFennickApp(double pacingScale = 1.0);
    BOOL InitInstance() override;
    int ExitInstance() override;

private:
    CNamedEvent m_instanceEvent;
    double m_pacingScale;
};
