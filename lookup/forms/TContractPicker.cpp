#include "lookup/forms/TContractPicker.h"

#include "framework/vcl/NumberText.h"

#include <algorithm>

TContractPicker::TContractPicker(const TPickerKind& kind) : FKind(kind), FSecType(kind.SecType)
{
    FFilters.resize(FKind.Filters.size());
}

namespace {

// The currency and options pickers keep the hourglass for the whole lookup.
bool HourglassWholeLookup(TPickerMember member)
{
    return member == TPickerMember::Currency || member == TPickerMember::Options;
}

}  // namespace

void TContractPicker::NewSymbol(const std::string& secType, const TIbContract* edited)
{
    FSecType = FKind.SecType.empty() ? secType : FKind.SecType;
    FIbContract.reset();
    if (edited != nullptr) {
        FIbContract = *edited;
    }
    FSortedList.clear();
    FFilteredList.clear();
    FFilters.assign(FKind.Filters.size(), FilterList{});
    FLastCount = 0;
    FWaitCursor = HourglassWholeLookup(FKind.Member);
}

void TContractPicker::NoteTick(bool anyNew)
{
    if (FKind.Member == TPickerMember::Stocks || HourglassWholeLookup(FKind.Member)) {
        return;
    }
    if (anyNew) {
        FWaitCursor = true;
    } else if (FLastCount > 0) {
        FWaitCursor = false;
    }
}

std::vector<int> TContractPicker::TakeNew(const std::vector<TIbContract>& lookupList)
{
    std::vector<int> select;
    if (lookupList.size() < FLastCount) {
        FLastCount = 0;  // a new lookup emptied the list under us
    }
    for (; FLastCount < lookupList.size(); ++FLastCount) {
        const TIbContract& c = lookupList[FLastCount];
        // Contracts of other types (from another pair's cache, say) add nothing, not even a
        // filter caption that would select no row.
        if (c.SecType.Data != FSecType) {
            continue;
        }
        FSortedList.push_back(c);
        if (c.IsEqual(FIbContract ? &*FIbContract : nullptr)) {
            select.push_back(static_cast<int>(FSortedList.size()) - 1);
        }
        for (std::size_t f = 0; f < FFilters.size(); ++f) {
            AddCaption(f, FieldText(c, FKind.Filters[f].Field));
        }
    }
    Refilter();
    return select;
}

void TContractPicker::AddCaption(std::size_t filter, const std::string& caption)
{
    const bool ignoreCase = FKind.ExchangeCaptionIgnoresCase && FKind.Filters[filter].Field == TContractField::Exchange;
    FilterList& list = FFilters[filter];
    for (const std::string& existing : list.Captions) {
        if (ignoreCase ? SameText(existing, caption) : existing == caption) {
            return;
        }
    }
    list.Captions.push_back(caption);
    list.Selected.push_back(false);
}

void TContractPicker::SetFilterSelected(std::size_t filter, std::size_t item, bool selected)
{
    if (filter < FFilters.size() && item < FFilters[filter].Selected.size()) {
        FFilters[filter].Selected[item] = selected;
    }
}

void TContractPicker::ClearFilters()
{
    for (FilterList& list : FFilters) {
        std::fill(list.Selected.begin(), list.Selected.end(), false);
    }
    Refilter();
}

bool TContractPicker::Passes(const TIbContract& c) const
{
    for (std::size_t f = 0; f < FFilters.size(); ++f) {
        const FilterList& list = FFilters[f];
        if (std::find(list.Selected.begin(), list.Selected.end(), true) == list.Selected.end()) {
            continue;  // nothing selected: this list lets everything through
        }
        const std::string value = FieldText(c, FKind.Filters[f].Field);
        bool match = false;
        for (std::size_t i = 0; i < list.Captions.size() && !match; ++i) {
            match = list.Selected[i] && list.Captions[i] == value;
        }
        if (!match) {
            return false;
        }
    }
    return true;
}

void TContractPicker::Refilter()
{
    FFilteredList.clear();
    for (const TIbContract& c : FSortedList) {
        if (Passes(c)) {
            FFilteredList.push_back(c);
        }
    }
}

std::string TContractPicker::FieldText(const TIbContract& c, TContractField field) const
{
    switch (field) {
    case TContractField::Symbol:
        return c.Symbol;
    case TContractField::LocalSymbol:
        return c.LocalSymbol;
    case TContractField::Expiry:
        return c.Expiry;
    case TContractField::Strike:
        return FloatToStr(c.Strike);
    case TContractField::Right:
        return c.Right;
    case TContractField::Exchange:
        return c.Exchange;
    case TContractField::Currency:
        return c.Currency;
    case TContractField::Multiplier:
        return c.Multiplier;
    }
    return {};
}

std::string TContractPicker::CellText(int row, int column) const
{
    if (row < 0 || row >= RowCount() || column < 0 || column >= static_cast<int>(FKind.Columns.size())) {
        return {};
    }
    const TIbContract& c = Row(row);
    const TContractField field = FKind.Columns[static_cast<std::size_t>(column)].Field;
    if (field != TContractField::Exchange) {
        return FieldText(c, field);
    }
    const bool smart = FKind.SmartIgnoresCase ? SameText(c.Exchange, "SMART") : c.Exchange.Data == "SMART";
    if (!smart) {
        return c.Exchange;
    }
    // "SMART,ISLAND,ARCA" shows as "SMART (ISLAND,ARCA)".
    const std::string& valid = c.ValidExchanges.Data;
    return "SMART (" + (valid.size() > 6 ? valid.substr(6, 100) : std::string()) + ")";
}

std::vector<TIbContract> TContractPicker::Picked(std::vector<int> rows) const
{
    std::sort(rows.begin(), rows.end());
    std::vector<TIbContract> picked;
    for (int row : rows) {
        if (row >= 0 && row < RowCount()) {
            picked.push_back(Row(row));
        }
    }
    return picked;
}
