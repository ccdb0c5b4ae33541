#pragma once

// Waits `milliseconds` on the calling thread, handling meanwhile only the messages other
// threads send to its windows. Another thread that sends to this one and waits for the answer
// is not held up by the wait, while nothing posted (input, timers, commands) runs in the
// middle of the caller's work.
void AfxWaitHandlingSentMessages(unsigned milliseconds);

// Handles at once the messages other threads have sent to the calling thread's windows and
// wait on; nothing posted runs. For long work on the main thread that must not hold them up.
void AfxHandleSentMessages();
