#pragma once

#include <string>

// What the name in a client's authorisation record makes of the client. Names are compared
// upper-cased. A "GET" client gets trailer bits in its quote frames; names with "EQUIS" or
// "EQDBC" belong to the one charting family that gets only forced frames (quiet), and of those
// a name with "EQUIS 7 " is refused unless it also has "EQUIS 72" and no "EQDBC".
class CRealTimeNameRules {
public:
    struct Verdict {
        bool getClient = false;
        bool quiet = false;
        bool authorised = false;
    };

    static Verdict Evaluate(const std::string& name);
};
