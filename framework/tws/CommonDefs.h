#pragma once

// Identifiers of the TWS client layer: a ticker id names one market-data or history request,
// an order id is the number TWS hands out at connect (next valid id).
using TickerId = int;
using OrderId = int;
