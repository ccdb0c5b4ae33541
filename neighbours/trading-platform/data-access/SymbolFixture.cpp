#include "neighbours/trading-platform/data-access/SymbolFixture.h"

namespace {

const SymbolFixture::Row symbolRows[] = {
    {L"MSFT", L"NASDAQ", 2, 3},
    {L"ES", L"CME", 0, 3},
    {L"EURUSD", L"forex", 12, 3},
    {L"IBM", L"NYSE", 258, 3},      // category above 255
    {L"ODD", L"NOWHERE", 2, 3},     // exchange missing from the plug-in's table
    {L"NOEXCH", nullptr, 2, 3},     // exchange without a value
    {L"WIDE", L"NYSE", 2, 4},       // row of another width
    {L"LONGNAMEDSYMBOL12345", L"NYSE", 2, 3},  // 20 characters: too long for the supplier
};

}  // namespace

const SymbolFixture::Row* SymbolFixture::Find(const std::wstring& query)
{
    const std::wstring prefix = L"REQUEST 31,17,190 FROM SYMBOL_LIST WHERE 31=\"";
    if (query.rfind(prefix, 0) != 0 || query.size() < prefix.size() + 1 || query.back() != L'"')
        return nullptr;
    const std::wstring symbol = query.substr(prefix.size(), query.size() - prefix.size() - 1);
    for (const Row& row : symbolRows) {
        if (symbol == row.symbol)
            return &row;
    }
    return nullptr;
}
