#pragma once

#include <string>
#include <vector>

// How one member of the picker family differs: its title, the type it keeps, its filter lists
// and its contract-list columns.
enum class TPickerMember { Stocks, Currency, Futures, Options, FutOpt };

// A field of the contract shown in a filter list or a column.
enum class TContractField { Symbol, LocalSymbol, Expiry, Strike, Right, Exchange, Currency, Multiplier };

struct TPickerFilter {
    std::string Label;
    TContractField Field;
};

struct TPickerColumn {
    std::string Caption;
    int Width;
    TContractField Field;
};

struct TPickerKind {
    TPickerMember Member;
    std::string Title;
    std::string LookupTitle;  // while a lookup runs (stocks only)
    std::string SecType;      // empty: the type passed to NewSymbol
    std::vector<TPickerFilter> Filters;
    std::vector<TPickerColumn> Columns;
    bool ExchangeCaptionIgnoresCase;  // a new exchange caption is compared ignoring case
    bool SmartIgnoresCase;            // the exchange column's "SMART" test
    bool HasClear;
    bool HasAdd;
    bool AddGivesOk;  // "Add" ends the form like OK; elsewhere it is there without an action
    bool HasSelectAll;
    bool AlwaysMultiSelect;

    static const TPickerKind& Of(TPickerMember member);
};
