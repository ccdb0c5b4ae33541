#pragma once

#include "server/feed/helpers/ProcessAffinity.h"

#include <windows.h>

class CWin32ProcessAffinity : public IProcessAffinity {
public:
    CWin32ProcessAffinity() = default;
    ~CWin32ProcessAffinity() override { Close(); }

    CWin32ProcessAffinity(const CWin32ProcessAffinity&) = delete;
    CWin32ProcessAffinity& operator=(const CWin32ProcessAffinity&) = delete;

    bool Open(std::uint32_t processId) override;
    bool GetMask(std::uint64_t& mask) override;
    bool SetMask(std::uint64_t mask) override;
    void Close() override;

private:
    HANDLE m_process = nullptr;
};
