#pragma once

#include <mutex>
#include <vector>

// A list shared between threads: whoever reads or changes it holds its lock for the whole
// of what it does, so a reader never sees half an update.
template <typename T>
class TThreadList {
public:
    std::vector<T>& LockList()
    {
        FMutex.lock();
        return FList;
    }
    void UnlockList() { FMutex.unlock(); }

private:
    std::mutex FMutex;
    std::vector<T> FList;
};
