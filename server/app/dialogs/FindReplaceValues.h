#pragma once

#include <string>

// The values of the find-and-replace dialog, in the dialog's order: the four texts, then the
// four check boxes. The main frame reads them after OK.
struct SFindReplaceValues {
    std::string findTsSymbol;       // edit 1142
    std::string findVendorSymbol;   // edit 1032
    std::string replaceTsSymbol;    // edit 1033
    std::string replaceVendorSymbol;  // edit 1034
    bool findInTsSymbol = false;      // check 1138
    bool findInVendorSymbol = false;  // check 1139
    bool replaceInTsSymbol = false;   // check 1140
    bool replaceInVendorSymbol = false;  // check 1141
};
