#pragma once

#include "loader/records/SIBLoad.h"

#include <cstdint>

// An order of the engine tests: a stock on SMART in universal time, exported as a text file with
// a header line; each test sets its range.
inline SIBLoad TextOrder(const COleDateTime& now, std::uint32_t types, const char* symbol = "ES")
{
    SIBLoad order(now);
    order.m_symbolName = symbol;
    order.m_contractSymbol = symbol;
    order.m_secType = "STK";
    order.m_exchange = "SMART";
    order.m_currency = "USD";
    order.m_timeZone = "UTC";
    order.m_exportMode = SIBLoad::kTextFile;
    order.m_textLayout = SIBLoad::kHeaderLayout;
    order.m_dataTypes = types;
    return order;
}
