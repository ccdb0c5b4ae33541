#pragma once

#include <functional>
#include <map>

class CCmdUI;

// An object that takes commands (menu items, accelerators, tool bar buttons). Each target
// keeps a small table of the commands it handles, each with an optional update handler that
// sets the command's enabled, checked or text state. A command listed without an update
// handler is enabled; a command nobody lists is disabled by the window that asks.
//
// OnCmdMsg is virtual so a target can route further (a frame passes a command to its view, the
// view's document, itself and the application) or handle a whole range of ids.
class CCmdTarget {
public:
    CCmdTarget() = default;
    virtual ~CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;

    enum Code : int {
        kCommand = 0,           // run the command
        kUpdateCommandUi = -1,  // set the state of its item through the CCmdUI
    };

    // TRUE (non-zero) when this target handled the command, or knows it for an update.
    virtual bool OnCmdMsg(unsigned id, int code, CCmdUI* cmdUI);

protected:
    using Handler = std::function<void()>;
    using UpdateHandler = std::function<void(CCmdUI&)>;

    void AddCommand(unsigned id, Handler handler, UpdateHandler update = UpdateHandler());
    // Only the state: the command itself is handled elsewhere on the route.
    void AddUpdateHandler(unsigned id, UpdateHandler update);
    // Handles only what this target's own table lists; derived routing calls it for itself.
    bool DispatchOwn(unsigned id, int code, CCmdUI* cmdUI);

private:
    struct Entry {
        Handler run;
        UpdateHandler update;
    };
    std::map<unsigned, Entry> m_commands;
};
