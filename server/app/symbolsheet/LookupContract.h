#pragma once

#include <cstddef>
#include <cstdint>

// The contract the lookup library "plkp.dll" hands to the contract page's callback, by value,
// in the field order of the lookup tool's contract record. Texts are zero-terminated 8-bit
// texts owned by the library for the duration of the call; any of them may be null.
//
// In the shipped 32-bit build the record is exactly 80 bytes, packed, so it travels as the
// callback's 20 stack words; the 64-bit build passes it as its own calling convention does.
#pragma pack(push, 1)
struct SLookupContract {
    std::int32_t Version;
    const char* Symbol;
    const char* SecType;
    const char* Expiry;
    double Strike;
    const char* Right;
    const char* Exchange;
    const char* Currency;
    const char* LocalSymbol;
    const char* MarketName;
    const char* TradingClass;
    std::int32_t Conid;
    double MinTick;
    const char* Multiplier;
    const char* OrderTypes;
    const char* ValidExchanges;
    const char* UserSymbol;
    std::uint32_t Reserved;  // the library's own word; the page ignores it
};
#pragma pack(pop)

#if defined(_WIN32) && !defined(_WIN64)
static_assert(sizeof(SLookupContract) == 80, "the lookup record is 20 stack words");
static_assert(offsetof(SLookupContract, Symbol) == 4);
static_assert(offsetof(SLookupContract, SecType) == 8);
static_assert(offsetof(SLookupContract, Expiry) == 12);
static_assert(offsetof(SLookupContract, Strike) == 16);
static_assert(offsetof(SLookupContract, Right) == 24);
static_assert(offsetof(SLookupContract, Exchange) == 28);
static_assert(offsetof(SLookupContract, Currency) == 32);
static_assert(offsetof(SLookupContract, LocalSymbol) == 36);
static_assert(offsetof(SLookupContract, MarketName) == 40);
static_assert(offsetof(SLookupContract, TradingClass) == 44);
static_assert(offsetof(SLookupContract, Conid) == 48);
static_assert(offsetof(SLookupContract, MinTick) == 52);
static_assert(offsetof(SLookupContract, Multiplier) == 60);
static_assert(offsetof(SLookupContract, OrderTypes) == 64);
static_assert(offsetof(SLookupContract, ValidExchanges) == 68);
static_assert(offsetof(SLookupContract, UserSymbol) == 72);
static_assert(offsetof(SLookupContract, Reserved) == 76);
#endif

#ifdef _WIN32
#define LOOKUP_API __stdcall
#else
#define LOOKUP_API
#endif

// The page's callback: stores the contract and answers 1. The callee removes the record from
// the stack.
typedef std::int32_t(LOOKUP_API* LookupCallbackProc)(SLookupContract contract);
// SETPEER(host, port): where TWS is.
typedef std::int32_t(LOOKUP_API* SetPeerProc)(const char* host, std::uint32_t port);
// LOOKUPEX(x, y, symbol, callback, 0, 0): looks the symbol up, lets the user choose, and calls
// back with the chosen contract. x and y place the library's window; -1, -1 centres it.
typedef std::int32_t(LOOKUP_API* LookupExProc)(std::int32_t x, std::int32_t y, const char* symbol,
                                               LookupCallbackProc callback, std::uint32_t, std::uint32_t);
