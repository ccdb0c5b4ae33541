#pragma once

#include "framework/afx/OleDateTime.h"
#include "server/COMMON FILES/INTERFACE/RUV/records/RuvRealTimeRequest.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class CArchive;

// The current quote of one symbol as 32-bit integers over decimal bases, with a mask of the
// fields present. A price's value is mantissa / base; sizes and volumes carry no base.
// Records are copied by value between the document, the formula engine and the channels.
class CTradeDataRecordDword {
public:
    enum FieldBit : std::uint32_t {
        askSizeBit = 2,
        bidSizeBit = 4,
        openInterestBit = 8,  // named, but the record has no field for it
        sessionVolumeBit = 16,
        tradeVolumeBit = 32,
        changeBit = 128,
        previousCloseBit = 256,
        openBit = 1024,
        lowBit = 2048,
        highBit = 4096,
        askBit = 8192,
        bidBit = 16384,
        tradePriceBit = 32768,
    };

    // The bits SetFieldByMask accepts, in this order.
    static constexpr std::array<std::uint32_t, 12> kSettableBits = {
        askSizeBit, bidSizeBit, sessionVolumeBit, tradeVolumeBit, changeBit, previousCloseBit,
        openBit,    lowBit,     highBit,          askBit,         bidBit,    tradePriceBit};

    // Archive form without the symbol, and the room reserved for a whole record: a symbol of
    // up to kReservedSymbolLength characters fits it.
    static constexpr std::uint32_t kFixedArchiveSize = 109;
    static constexpr std::uint32_t kReservedArchiveSize = 241;
    static constexpr std::uint32_t kReservedSymbolLength = 131;

    CTradeDataRecordDword() = default;
    // The attached requests are the copy's own: they start empty.
    CTradeDataRecordDword(const CTradeDataRecordDword& other) { *this = other; }
    // Copies the quote; the attached requests stay as they are.
    CTradeDataRecordDword& operator=(const CTradeDataRecordDword& other);
    virtual ~CTradeDataRecordDword() = default;

    // The display name of a mask bit ("Trade price", ...); empty for a bit without one.
    static const char* GetFieldName(std::uint32_t maskBit);

    // Stores one field. Sizes and volumes take intValue (value truncated towards zero) and
    // value; prices take value. A value that prints as zero clears a bit already set. A value
    // that is not finite or beyond the field's 32-bit range is rejected: nothing changes.
    void SetFieldByMask(std::uint32_t maskBit, std::uint32_t intValue, double value);

    // Brings value / base and the record's prices of the same base (ask and bid when askBid
    // is set, else the trade-base prices) onto one base, the finer of the two. When a
    // mantissa would leave the 32-bit range there, the common base is the finest one on which
    // every mantissa fits, and the finer mantissas lose their last digits.
    void RescaleBase(std::int32_t& value, std::uint32_t& base, bool askBid);

    // The record's own conversion: value at five decimals, trailing zeros dropped, digits cut
    // (never rounded) until the mantissa fits in 32 bits. A value that prints as zero gives
    // 0 / 1. A value that is not finite or whose integer part does not fit in 32 bits is
    // rejected: the result is false and both outputs are 0.
    static bool PriceToDword(double value, std::int32_t& mantissa, std::uint32_t& divisor);

    // The room reserved in a channel: kReservedArchiveSize and, for each attached request,
    // 4 plus the request's reserved size.
    std::uint32_t GetArchiveSize() const;

    // Writes or reads the archive form; a failing archive raises CArchiveException.
    void Serialize(CArchive& ar);

    // Not copied by assignment and not archived; only GetArchiveSize counts them.
    std::vector<CRuvRealTimeRequest> m_attachedRequests;

    std::uint32_t m_reserved[4] = {0, 0, 0, 0};
    std::uint32_t m_orderId = 0;
    std::uint32_t m_spareWord = 0;
    // Time of the last update (UTC); invalid until the first one.
    COleDateTime m_time = InvalidTime();
    std::string m_symbol;
    // On the trade base, except ask and bid on the ask/bid base.
    std::int32_t m_tradePrice = 0;
    std::int32_t m_ask = 0;
    std::int32_t m_bid = 0;
    std::int32_t m_open = 0;
    std::int32_t m_high = 0;
    std::int32_t m_low = 0;
    std::int32_t m_sparePrice = 0;
    std::int32_t m_previousClose = 0;
    std::int32_t m_change = 0;
    std::uint32_t m_tradeVolume = 0;
    std::uint32_t m_sessionVolume = 0;
    std::uint32_t m_spareSize = 0;
    std::uint32_t m_askSize = 0;
    std::uint32_t m_bidSize = 0;
    // Powers of ten; 0 = not yet set.
    std::uint32_t m_tradeBase = 0;
    std::uint32_t m_askBidBase = 0;
    std::uint8_t m_symbolKind = 0;
    // Cleared together with the field mask by every writer.
    std::uint32_t m_secondMask = 0;
    std::uint32_t m_fieldMask = 0;

private:
    static COleDateTime InvalidTime();
    void StoreField(std::uint32_t maskBit, std::uint32_t intValue, std::int32_t mantissa, std::uint32_t divisor);
};
