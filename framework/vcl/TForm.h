#pragma once

#include "framework/afx/Wnd.h"

#include <functional>
#include <map>
#include <string>

// Modal results, as the buttons of a form give them.
enum TModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2 };

// A top-level form with child controls made in code. ShowModal runs the form's own loop
// until a modal result is set (a button, Close, the close box), and hides it again. A form
// made to stay on top stays above other windows, but below the program's open boxes without
// an owner (AfxKeepOnTop).
class TForm : public CWnd {
public:
    TForm() = default;
    ~TForm() override;

    // `width` and `height` are the window's outer size, title bar and frame included, as a
    // form's designer gives them; children are placed inside ClientSize().
    BOOL CreateForm(const std::string& caption, int width, int height, bool stayOnTop);
    SIZE ClientSize() const;

    int ShowModal();
    void SetModalResult(int result) { FModalResult = result; }
    int ModalResult() const { return FModalResult; }
    void Close() { FModalResult = mrCancel; }

    // Children: a push button (sets `modalResult` when clicked, unless mrNone), a label.
    HWND AddButton(UINT id, const std::string& text, int x, int y, int width, int height,
                   int modalResult = mrNone, DWORD extraStyle = 0);
    HWND AddLabel(UINT id, const std::string& text, int x, int y, int width, int height, HFONT font = nullptr);

    // Timers of the form: `onTimer` runs on the form's thread every `intervalMs` while enabled.
    void SetTimer(UINT id, UINT intervalMs, std::function<void()> onTimer);
    void EnableTimer(UINT id, bool enabled);

    static HFONT DefaultFont();

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnDestroy() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnTimer(UINT_PTR id) override;
    void OnClose() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    // A button without a modal result was clicked.
    virtual void OnButton(UINT id) {}
    // A control notification other than a click.
    virtual BOOL OnControlCommand(UINT id, UINT code) { return FALSE; }

private:
    struct Timer {
        UINT Interval;
        std::function<void()> OnTimer;
    };
    int FModalResult = mrNone;
    bool FStayOnTop = false;
    std::map<UINT, int> FButtonResults;
    std::map<UINT, Timer> FTimers;
};
