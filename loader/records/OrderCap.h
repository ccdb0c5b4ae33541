#pragma once

#include <cstddef>

class SIBLoad;

// How many download requests the loader holds at once, counted alike by the server when it hands
// a batch over and by the loader when it takes each order: one request per data type of an order
// (the loader splits each order so), waiting or being served. An order that would pass the cap is
// refused whole; a later, smaller one may still fit.
class COrderCap {
public:
    static constexpr std::size_t kMaxRequests = 1024;

    explicit COrderCap(std::size_t held = 0) : m_held(held) {}

    // The requests an order becomes: one per data type it asks for.
    static std::size_t Requests(const SIBLoad& order);
    // Counts the order in and true, or false (nothing counted) when it would pass the cap.
    bool Take(const SIBLoad& order);
    std::size_t Held() const { return m_held; }

private:
    std::size_t m_held;
};
