#include "neighbours/trading-platform/data-access/PortfolioFixture.h"

#include <cwchar>

namespace {

using PortfolioFixture::Row;

const Row rows[] = {
    {L"CSCO", L"NASDAQ", 2, 0},
    {L"GE", L"NYSE", 2, 0},
    {L"IBM", L"NYSE", 2, 0},
    {L"ES", L"CME", 0, 0},
    {L"6E", L"CME", 0, 0},        // begins with a digit
    {L"EURUSD", L"FOREX", 12, 0},
    {L"SPX", L"CBOE", 4, 0},
    {L"GE", L"AMEX", 2, 0},       // the same symbol listed twice
    {L"OLDCO", L"NYSE", 2, 1},    // withdrawn
    {L"CPC1", L"NYSE", 13, 0},    // in the category every query on fails
};

struct Condition {
    long field;
    std::wstring value;
};

bool IsNumber(const std::wstring& text)
{
    if (text.empty() || text.size() > 9) {
        return false;
    }
    for (wchar_t c : text) {
        if (c < L'0' || c > L'9') {
            return false;
        }
    }
    return true;
}

// One field="value" at `at`; moves `at` past it.
bool ReadCondition(const std::wstring& text, std::size_t& at, Condition& condition)
{
    const std::size_t equals = text.find(L"=\"", at);
    if (equals == std::wstring::npos || !IsNumber(text.substr(at, equals - at))) {
        return false;
    }
    const std::size_t close = text.find(L'"', equals + 2);
    if (close == std::wstring::npos) {
        return false;
    }
    condition.field = std::wcstol(text.substr(at, equals - at).c_str(), nullptr, 10);
    condition.value = text.substr(equals + 2, close - equals - 2);
    at = close + 1;
    return condition.field == 31 || ((condition.field == 190 || condition.field == 258) && IsNumber(condition.value));
}

bool Parse(const std::wstring& query, std::vector<Condition>& conditions)
{
    const std::wstring request = L"REQUEST 31,17,190 FROM SYMBOL_LIST";
    if (query.compare(0, request.size(), request) != 0) {
        return false;
    }
    std::size_t at = request.size();
    const wchar_t* joint = L" WHERE ";
    while (at < query.size()) {
        const std::size_t length = std::wcslen(joint);
        Condition condition;
        if (query.compare(at, length, joint) != 0) {
            return false;
        }
        at += length;
        if (!ReadCondition(query, at, condition)) {
            return false;
        }
        conditions.push_back(condition);
        joint = L" AND ";
    }
    return true;
}

bool Matches(const Row& row, const Condition& condition)
{
    const std::wstring symbol = row.symbol;
    switch (condition.field) {
    case 31:
        return symbol.compare(0, condition.value.size(), condition.value) == 0;
    case 190:
        return row.category == std::wcstol(condition.value.c_str(), nullptr, 10);
    default:
        return row.flag == std::wcstol(condition.value.c_str(), nullptr, 10);
    }
}

}  // namespace

bool PortfolioFixture::Select(const std::wstring& query, std::vector<const Row*>& selected, std::wstring& reason)
{
    std::vector<Condition> conditions;
    if (!Parse(query, conditions)) {
        reason = L"The query could not be read.";
        return false;
    }
    for (const Condition& condition : conditions) {
        if (condition.field == 190 && std::wcstol(condition.value.c_str(), nullptr, 10) == kFailingCategory) {
            reason = L"Category 13 is not served.";
            return false;
        }
    }
    for (const Row& row : rows) {
        bool all = true;
        for (const Condition& condition : conditions) {
            all = all && Matches(row, condition);
        }
        if (all) {
            selected.push_back(&row);
        }
    }
    return true;
}
