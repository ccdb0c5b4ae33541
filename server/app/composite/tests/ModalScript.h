#pragma once

#include <windows.h>

#include <functional>
#include <utility>
#include <vector>

// Plays a user's steps inside the modal loops of this thread: one step per timer tick, so a
// step that opens a dialog returns and the next step finds it. A step answers false while
// what it needs is not there yet and is tried again on the next tick.
class CModalScript {
public:
    using Step = std::function<bool()>;

    explicit CModalScript(std::vector<Step> steps) : m_steps(std::move(steps))
    {
        s_current = this;
        m_timer = ::SetTimer(nullptr, 0, 40, &Tick);
    }
    ~CModalScript()
    {
        ::KillTimer(nullptr, m_timer);
        s_current = nullptr;
    }
    CModalScript(const CModalScript&) = delete;
    CModalScript& operator=(const CModalScript&) = delete;

    bool Finished() const { return !m_abandoned && m_next >= m_steps.size(); }
    std::size_t StepsDone() const { return m_next; }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        CModalScript* script = s_current;
        if (script == nullptr || script->m_running || script->Finished()) {
            return;
        }
        script->m_running = true;
        if (script->m_abandoned) {
            script->CloseThreadWindows();
        } else if (script->m_steps[script->m_next]()) {
            ++script->m_next;
            script->m_stepStart = ::GetTickCount64();
        } else if (::GetTickCount64() - script->m_stepStart > kStepLimitMs) {
            // What the step waits for never came: give up the rest, and close this thread's
            // windows (on every tick, as each closes the modal loop above the next) so that the
            // test ends and reports it instead of waiting in a dialog for good.
            script->m_abandoned = true;
            script->CloseThreadWindows();
        }
        script->m_running = false;
    }

    void CloseThreadWindows() const { ::EnumThreadWindows(::GetCurrentThreadId(), &PostClose, 0); }

    static BOOL CALLBACK PostClose(HWND window, LPARAM)
    {
        ::PostMessageA(window, WM_CLOSE, 0, 0);
        return TRUE;
    }

    // As long as any other wait of the tests: a loaded machine can take seconds to show a dialog.
    static constexpr ULONGLONG kStepLimitMs = 30000;

    static inline CModalScript* s_current = nullptr;
    std::vector<Step> m_steps;
    std::size_t m_next = 0;
    ULONGLONG m_stepStart = ::GetTickCount64();
    bool m_abandoned = false;
    bool m_running = false;
    UINT_PTR m_timer = 0;
};
