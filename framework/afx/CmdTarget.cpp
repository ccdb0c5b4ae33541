#include "framework/afx/CmdTarget.h"

#include "framework/afx/CmdUI.h"

bool CCmdTarget::OnCmdMsg(unsigned id, int code, CCmdUI* cmdUI)
{
    return DispatchOwn(id, code, cmdUI);
}

void CCmdTarget::AddCommand(unsigned id, Handler handler, UpdateHandler update)
{
    Entry& entry = m_commands[id];
    entry.run = std::move(handler);
    if (update) {
        entry.update = std::move(update);
    }
}

void CCmdTarget::AddUpdateHandler(unsigned id, UpdateHandler update)
{
    m_commands[id].update = std::move(update);
}

bool CCmdTarget::DispatchOwn(unsigned id, int code, CCmdUI* cmdUI)
{
    const auto found = m_commands.find(id);
    if (found == m_commands.end()) {
        return false;
    }
    // Copies: a handler may change the table (or end the object's window) while it runs.
    const Entry entry = found->second;
    if (code == kUpdateCommandUi) {
        if (cmdUI == nullptr) {
            return static_cast<bool>(entry.run) || static_cast<bool>(entry.update);
        }
        if (entry.update) {
            entry.update(*cmdUI);
            return true;
        }
        if (entry.run) {
            cmdUI->Enable(true);
            return true;
        }
        return false;
    }
    if (code == kCommand && entry.run) {
        entry.run();
        return true;
    }
    return false;
}
