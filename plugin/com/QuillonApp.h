// The plug-in's life inside its host: COM on the loading thread and, inside the platform's
// server process, the thread that serves DVExternal to other processes.
#pragma once

#include <windows.h>

class CQuillonApp {
public:
    // At load: COM on the loading thread; inside server.exe the local-server thread.
    void InitInstance(HINSTANCE instance);
    // On the platform's shut-down notice: ends the local server and COM on this thread.
    void ExitInstance();
    // At unload, under the loader lock: asks the local-server thread to end and never
    // waits for it (it holds its own reference to the library).
    void Detach();

    // True when the executable's file name is server.exe, in any case.
    static bool IsPlatformServer(const char* executablePath);

private:
    static DWORD WINAPI LocalServerThread(void* parameter);
    DWORD ServeClassObject();

    HINSTANCE instance_ = nullptr;
    DWORD loadingThread_ = 0;
    bool comInitialised_ = false;
    // Unnamed: a named event would be shared by every platform process of the session.
    HANDLE finishMonitor_ = nullptr;
    HANDLE localServerThread_ = nullptr;
};
