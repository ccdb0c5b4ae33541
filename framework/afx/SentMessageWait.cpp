#include "framework/afx/SentMessageWait.h"

#include <windows.h>

void AfxWaitHandlingSentMessages(unsigned milliseconds)
{
    const ULONGLONG deadline = ::GetTickCount64() + milliseconds;
    for (;;) {
        const ULONGLONG now = ::GetTickCount64();
        if (now >= deadline) {
            return;
        }
        if (::MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(deadline - now), QS_SENDMESSAGE) ==
            WAIT_OBJECT_0) {
            // Peeking for sent messages delivers them; nothing is taken from the posted queue.
            MSG msg;
            ::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        }
    }
}

void AfxHandleSentMessages()
{
    // Peeking delivers every sent message that waits; nothing is taken from the posted queue.
    MSG msg;
    ::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
}
