#pragma once

#include "framework/afx/WinApp.h"
#include "loader/app/NamedEvent.h"

// The loader's application: one instance at a time, its dialog as the main window; the
// program ends when the dialog closes.
class CFennickApp : public CWinApp {
public:
    static constexpr const char* kInstanceEventName = "FENNICK_APP__EVENT";

    CFennickApp();
    BOOL InitInstance() override;
    int ExitInstance() override;

private:
    CNamedEvent m_instanceEvent;
};
