#pragma once

// The program's application object: common controls and the thread synchronisation window
// made once, and the end of the program asked for from anywhere on the main thread.
class TApplication {
public:
    static void Initialize();
    // Ends every modal loop and the program's own loop.
    static void Terminate();
    static bool Terminated();
};
