#pragma once

#include <cstdint>
#include <functional>
#include <string>

// What the editor of one external program ("External application") decides without its
// window: which edits are enabled, what "Browse..." keeps, and whether OK may close.
class CAppDlgRules {
public:
    // The name cannot change while an existing program is edited.
    static bool IsNameEnabled(bool editMode) { return !editMode; }
    // The pause is typed only while "Wait after start for" is checked.
    static bool IsPauseEnabled(bool waitForStart) { return waitForStart; }

    // The chosen file becomes the path when it exists; otherwise "Application doesn't exist!"
    // is shown and the path stays. True when the path changed.
    static bool TakeBrowsedFile(const std::string& chosen, bool exists, std::string& path);

    // True when the dialog may close with OK; otherwise the reason has been shown. A pause of
    // 0 with "Wait after start for" checked is refused with a message, so the dialog never
    // stays open without saying why.
    static bool CheckOk(const std::string& name, const std::string& path, bool waitForStart, std::uint32_t pause);
};
