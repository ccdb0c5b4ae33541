#pragma once

#include "server/app/dialogs/FindReplaceValues.h"

// What the find-and-replace dialog decides without its window: each check box enables its
// own edit, and OK refuses a checked "Find what" box with an empty text.
class CFindReplaceSymbolRules {
public:
    // True when the dialog may close with OK; otherwise the reason has been shown.
    static bool CheckOk(const SFindReplaceValues& values);
    // An edit is enabled exactly while its check box is checked.
    static bool IsEditEnabled(bool checked) { return checked; }
};
