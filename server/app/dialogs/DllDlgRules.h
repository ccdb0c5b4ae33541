#pragma once

#include <string>

// What the editor of one data-filter library ("Data filter DLL") decides without its window.
class CDllDlgRules {
public:
    // A chosen library that exists becomes the path; an empty name takes the file name of the
    // path (the whole path without a backslash; unchanged when nothing follows the last one).
    // A library that does not exist shows "Dll doesn't exist!" and changes nothing. True when
    // the values changed.
    static bool TakeBrowsedFile(const std::string& chosen, bool exists, std::string& name, std::string& path);

    // True when the dialog may close with OK; otherwise "Please fill Path and Name of DLL!".
    static bool CheckOk(const std::string& name, const std::string& path);
};
