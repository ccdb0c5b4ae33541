#include "lookup/forms/TPickerKind.h"

namespace {

using F = TContractField;

std::vector<TPickerColumn> FuturesColumns()
{
    return {{"Underlying", 85, F::Symbol}, {"Symbol", 70, F::LocalSymbol}, {"Expiry", 70, F::Expiry},
            {"Exchange", 70, F::Exchange}, {"Currency", 70, F::Currency},  {"Multiplier", 70, F::Multiplier}};
}

}  // namespace

const TPickerKind& TPickerKind::Of(TPickerMember member)
{
    static const TPickerKind kinds[] = {
        {TPickerMember::Stocks, "Edit Symbol", "Select a symbol", "", {{"Exchange", F::Exchange}},
         {{"Underlying", 85, F::Symbol}, {"Currency", 70, F::Currency}, {"Exchange", 200, F::Exchange}},
         true, true, true, true, true, false, false},
        {TPickerMember::Currency, "Select Contract", "", "CASH",
         {{"Exchange", F::Exchange}, {"Currency", F::Currency}},
         {{"Underlying", 85, F::Symbol}, {"Exchange", 200, F::Exchange}, {"Currency", 70, F::Currency}},
         false, false, true, false, false, false, false},
        {TPickerMember::Futures, "Contract Selection", "", "FUT", {{"Exchange", F::Exchange}}, FuturesColumns(),
         false, false, false, false, false, true, false},
        {TPickerMember::Options, "Contract Selection", "", "OPT",
         {{"Exchange", F::Exchange}, {"Expiry", F::Expiry}, {"Strike", F::Strike}, {"P/C", F::Right}},
         {{"Underlying", 85, F::Symbol}, {"Symbol", 70, F::LocalSymbol}, {"Expiry", 70, F::Expiry},
          {"Strike", 70, F::Strike}, {"P/C", 70, F::Right}, {"Exchange", 70, F::Exchange}, {"Currency", 70, F::Currency}},
         false, false, true, true, false, true, false},
        {TPickerMember::FutOpt, "Contract Selection", "", "FOP",
         {{"Exchange", F::Exchange}, {"Expiry", F::Expiry}, {"Right", F::Right}}, FuturesColumns(),
         false, false, false, false, false, true, true},
    };
    return kinds[static_cast<int>(member)];
}
