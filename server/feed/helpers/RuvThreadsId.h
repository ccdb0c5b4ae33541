#pragma once

// Stands for the real-time server thread's identity where the main frame keeps the thread's
// handle and id; it holds nothing of its own.
class CRuvThreadsId {
public:
    virtual ~CRuvThreadsId() = default;
};
