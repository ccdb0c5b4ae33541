#pragma once

#include <string>

// The state of one command's user interface (a menu item, a tool bar button, a status pane),
// asked from the command's handlers before it is shown. The window side overrides the three
// setters for its kind of item; this base only records what was asked, which is all a
// command target needs and all a test needs to see.
class CCmdUI {
public:
    explicit CCmdUI(unsigned id) : m_nID(id) {}
    virtual ~CCmdUI() = default;

    unsigned m_nID;

    virtual void Enable(bool enable = true)
    {
        m_enabled = enable;
        m_enableChanged = true;
    }
    // 0 unchecked, 1 checked, 2 indeterminate.
    virtual void SetCheck(int check = 1) { m_check = check; }
    virtual void SetText(const std::string& text) { m_text = text; }

    bool IsEnableChanged() const { return m_enableChanged; }
    bool IsEnabled() const { return m_enabled; }
    int GetCheck() const { return m_check; }
    const std::string& GetText() const { return m_text; }

private:
    bool m_enableChanged = false;
    bool m_enabled = true;
    int m_check = -1;  // -1: never set
    std::string m_text;
};
