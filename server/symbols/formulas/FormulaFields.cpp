#include "server/symbols/formulas/FormulaFields.h"

#include "server/feed/records/TradeDataRecordDword.h"

namespace {

struct SField {
    std::int32_t code;
    const char* keyword;
    std::uint32_t bit;
};

constexpr SField kFields[] = {
    {0, "ask", 8192},
    {1, "bid", 16384},
    {2, "trade", 32768},
    {3, "oi", 8},
    {4, "previousdayclose", 256},
    {5, "open", 1024},
    {6, "high", 4096},
    {7, "low", 2048},
    {8, "sessionvolume", 16},
    {9, "tradevolume", 32},
    {10, "asksize", 2},
    {11, "bidsize", 4},
    {kFieldCodeDefault, "default", kDefaultFieldBit},
};

}  // namespace

std::string GetFieldKeyword(std::int32_t code)
{
    for (const SField& field : kFields) {
        if (field.code == code) {
            return field.keyword;
        }
    }
    return std::string();
}

std::uint32_t GetFieldBit(std::int32_t code)
{
    for (const SField& field : kFields) {
        if (field.code == code) {
            return field.bit;
        }
    }
    return 0;
}

std::string GetBitKeyword(std::uint32_t bit)
{
    for (const SField& field : kFields) {
        if (field.bit == bit) {
            return field.keyword;
        }
    }
    return std::string();
}

bool IsReferableField(std::int32_t code)
{
    return code != 3 && !GetFieldKeyword(code).empty();
}

std::string GetPriceTypeName(std::uint32_t key)
{
    // The quote record's own field names, "Change" and "Open interest" included.
    return CTradeDataRecordDword::GetFieldName(key);
}
