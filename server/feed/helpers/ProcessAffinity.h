#pragma once

#include <cstdint>

// Reads and sets the processor affinity of another process.
class IProcessAffinity {
public:
    virtual ~IProcessAffinity() = default;

    // Opens the process for query and set information; false when it cannot be opened.
    virtual bool Open(std::uint32_t processId) = 0;
    virtual bool GetMask(std::uint64_t& mask) = 0;
    virtual bool SetMask(std::uint64_t mask) = 0;
    virtual void Close() = 0;
};
