#pragma once

class CTradeDataRecordDword;

// Brings a record's prices onto bases of at most 100,000, the finest the charting clients
// read: a trade base above it divides trade price, open, high, low, previous close and change
// by base / 100,000 (the spare price stays); an ask/bid base above it does the same for ask and
// bid. Mantissas are signed and divided as signed numbers, so a negative change stays negative.
void RescaleToClientBases(CTradeDataRecordDword& record);
