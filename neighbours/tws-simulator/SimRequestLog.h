#pragma once

#include "neighbours/tws-simulator/SimRequest.h"

#include <functional>
#include <mutex>
#include <string>
#include <vector>

// The record of every request the simulator received, from every connection, in arrival
// order. Any thread may add and read.
class CSimRequestLog {
public:
    using Listener = std::function<void(const SimRequest&)>;

    void Add(const SimRequest& request);
    std::vector<SimRequest> GetAll() const;
    std::size_t GetCount() const;
    // Called (under the log's lock, in order) for every request added; the program prints them.
    void SetListener(Listener listener);

    // One line: connection, name, and the fields joined by '|'.
    static std::string Describe(const SimRequest& request);

private:
    mutable std::mutex m_lock;
    std::vector<SimRequest> m_requests;
    Listener m_listener;
};
