#pragma once

#include <string>

namespace controls {

// Which link targets a hyperlink control may hand to the shell. The shell would run anything it
// is given (programs, documents, other protocols), so only web pages and mail are let through.
class LinkPolicy {
public:
    // True for http://, https:// and mailto: targets (scheme in any case) with something after
    // the scheme and no control characters.
    static bool IsOpenable(const std::string& url);
};

}  // namespace controls
