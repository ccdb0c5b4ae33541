#pragma once

#include "lookup/forms/TPickerKind.h"
#include "lookup/records/TIbContract.h"

#include <optional>
#include <string>
#include <vector>

// The decisions of one picker form without its window: which contracts of the lookup list it
// keeps, the captions of its filter lists, the rows that pass the selected filters, the text of
// each cell, and the contracts of the selected rows.
class TContractPicker {
public:
    struct FilterList {
        std::vector<std::string> Captions;
        std::vector<bool> Selected;
    };

    explicit TContractPicker(const TPickerKind& kind);

    const TPickerKind& Kind() const { return FKind; }

    // A new lookup: every list emptied. `secType` is the type kept by the stocks picker.
    void NewSymbol(const std::string& secType, const TIbContract* edited = nullptr);

    // One timer tick: looks at the entries of the lookup list that arrived since the last tick.
    // Returns the rows to select (those that equal the edited contract); the rows are filtered
    // again when anything arrived.
    std::vector<int> TakeNew(const std::vector<TIbContract>& lookupList);
    bool AnyNew(const std::vector<TIbContract>& lookupList) const { return lookupList.size() > FLastCount; }

    // Filter lists.
    const std::vector<FilterList>& Filters() const { return FFilters; }
    void SetFilterSelected(std::size_t filter, std::size_t item, bool selected);
    // "Clear": nothing selected in any filter list, and the rows filtered again.
    void ClearFilters();
    void Refilter();

    int RowCount() const { return static_cast<int>(FFilteredList.size()); }
    std::string CellText(int row, int column) const;
    const TIbContract& Row(int row) const { return FFilteredList[static_cast<std::size_t>(row)]; }
    // Copies of the contracts of the given rows, in row order.
    std::vector<TIbContract> Picked(std::vector<int> rows) const;

    std::size_t LastCount() const { return FLastCount; }
    std::size_t SortedCount() const { return FSortedList.size(); }

    // The hourglass: the stocks picker never shows it; the currency and options pickers show it
    // from NewSymbol until the form closes; the others while contracts keep arriving (a tick
    // with new entries turns it on, a tick without any after some were seen turns it off).
    // Call NoteTick once per timer tick, before TakeNew.
    void NoteTick(bool anyNew);
    void FormClosed() { FWaitCursor = false; }
    bool WaitCursor() const { return FWaitCursor; }

private:
    std::string FieldText(const TIbContract& c, TContractField field) const;
    bool Passes(const TIbContract& c) const;
    void AddCaption(std::size_t filter, const std::string& caption);

    const TPickerKind& FKind;
    std::string FSecType;
    std::optional<TIbContract> FIbContract;
    std::vector<TIbContract> FSortedList;
    std::vector<TIbContract> FFilteredList;
    std::vector<FilterList> FFilters;
    std::size_t FLastCount = 0;
    bool FWaitCursor = false;
};
