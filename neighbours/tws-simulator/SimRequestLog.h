#pragma once

#include "neighbours/tws-simulator/SimRequest.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

// The record of the requests the simulator received, from every connection, in arrival order.
// It keeps the latest ones only (a ring), and of each a bounded part of its fields, so a long
// run or a client sending large requests cannot grow it without end. Any thread may add and
// read.
class CSimRequestLog {
public:
    using Listener = std::function<void(const SimRequest&)>;

    static constexpr std::size_t kDefaultCapacity = 4096;
    // What the record keeps of one request: this many fields, each cut to kMaxFieldLength.
    static constexpr std::size_t kMaxFields = 64;
    static constexpr std::size_t kMaxFieldLength = 256;

    explicit CSimRequestLog(std::size_t capacity = kDefaultCapacity) : m_capacity(capacity == 0 ? 1 : capacity) {}

    void Add(const SimRequest& request);
    // The requests kept, oldest first: the latest `capacity` of them.
    std::vector<SimRequest> GetAll() const;
    // Every request received, also those the ring no longer keeps.
    std::size_t GetCount() const;
    // Called (under the log's lock, in order) for every request added, with what the record
    // keeps of it; the program prints them.
    void SetListener(Listener listener);

    // One line: connection, name, and the fields joined by '|'.
    static std::string Describe(const SimRequest& request);

private:
    static SimRequest Bounded(const SimRequest& request);

    const std::size_t m_capacity;
    mutable std::mutex m_lock;
    std::deque<SimRequest> m_requests;
    std::size_t m_received = 0;
    Listener m_listener;
};
