#include "loader/records/OrderCap.h"

#include "loader/records/SIBLoad.h"

#include <bit>

std::size_t COrderCap::Requests(const SIBLoad& order)
{
    return static_cast<std::size_t>(std::popcount(order.m_dataTypes & SIBLoad::kAllTypes));
}

bool COrderCap::Take(const SIBLoad& order)
{
    const std::size_t requests = Requests(order);
    if (m_held > kMaxRequests || requests > kMaxRequests - m_held) {
        return false;
    }
    m_held += requests;
    return true;
}
