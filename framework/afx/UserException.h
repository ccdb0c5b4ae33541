#pragma once

#include <stdexcept>

// Thrown by a document's Serialize when it has already told the user why the file cannot be
// used; the document's open then fails without a further message.
class CUserException : public std::runtime_error {
public:
    CUserException() : std::runtime_error("refused by the document") {}
};
