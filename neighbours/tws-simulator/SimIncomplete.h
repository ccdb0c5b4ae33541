#pragma once

#include <stdexcept>

// Thrown by the field cursor when a field's terminator has not arrived yet. On a legacy
// connection the simulator then waits for more bytes; in a frame it means the request is short.
class CSimIncomplete : public std::runtime_error {
public:
    CSimIncomplete() : std::runtime_error("field not complete") {}
};
