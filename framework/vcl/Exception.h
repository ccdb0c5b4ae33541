#pragma once

#include <stdexcept>
#include <string>

// The error every layer of the lookup tool raises and catches: a message text and nothing else.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
};
