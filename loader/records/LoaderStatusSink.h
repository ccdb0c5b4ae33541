#pragma once

#include <string>

// Where the loader's logic reports to its window: status lines, trace lines, the tray
// tooltip, a refresh of the grid, and the message pump long loops call.
class ILoaderStatusSink {
public:
    virtual ~ILoaderStatusSink() = default;
    // A finished line of the status list.
    virtual void AddStatusLine(const std::string& line) = 0;
    virtual void Trace(const char* className, const char* functionName, const std::string& text) = 0;
    virtual void SetTrayTip(const std::string& text) {}
    virtual void Refresh() {}
    // Lets the window handle waiting messages; false when the program is asked to quit.
    virtual bool PumpMessages() { return true; }
};
