#pragma once

#include <stdexcept>
#include <string>

// Thrown by CArchive when a read runs past the data, a stored length does not fit what
// remains, or a write would overrun a fixed buffer. Callers that read outside input catch
// it and report the record as unreadable.
class CArchiveException : public std::runtime_error {
public:
    explicit CArchiveException(const std::string& what) : std::runtime_error(what) {}
};
