#pragma once

#include "framework/afx/Wnd.h"

// The picture shown while the server starts. It closes itself after five seconds, or at the
// first key press or mouse click, which it swallows. One at a time, process-wide; it deletes
// itself with its window.
class CSplashWnd : public CWnd {
public:
    // Off until the application turns it on (the command line may keep it off).
    static void EnableSplashScreen(bool enable = true);
    // Shows the splash owned by `parent` when enabled and none is up.
    static void ShowSplashScreen(CWnd* parent = nullptr);
    // The application's message pre-translation: TRUE when the message hid the splash and
    // must go no further.
    static BOOL PreTranslateAppMessage(MSG* msg);
    // The splash window up now; null when none.
    static CSplashWnd* GetCurrent() { return s_current; }

    void HideSplashScreen();

protected:
    CSplashWnd();
    ~CSplashWnd() override;

    BOOL Create(CWnd* parent);
    int OnCreate(CREATESTRUCTA* create) override;
    void OnPaint() override;
    void OnTimer(UINT_PTR id) override;
    void PostNcDestroy() override;

private:
    HBITMAP m_bitmap = nullptr;
    HBITMAP m_mark = nullptr;

    static bool s_enabled;
    static CSplashWnd* s_current;
};
