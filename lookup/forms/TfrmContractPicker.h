#pragma once

#include "framework/vcl/TForm.h"
#include "framework/vcl/TListView.h"
#include "lookup/forms/TContractPicker.h"

#include <memory>
#include <vector>

class TIBAPISocket;

// The window of a contract picker: filter lists on the left, the owner-data contract list on
// the right, buttons below, and a 100 ms timer that copies new contracts from the lookup
// thread. Every decision is TContractPicker's; the members differ only by their TPickerKind.
class TfrmContractPicker : public TForm {
public:
    enum : UINT { kIdClear = 100, kIdAdd, kIdSelectAll, kIdList = 200, kIdFirstFilter = 300, kIdTimer = 1 };

    TfrmContractPicker(TPickerMember member, TIBAPISocket& socket);

    BOOL Create();
    void SetMultiSelect(bool multi);

    // Runs one lookup's picking: the form shown modally while contracts arrive; on OK the
    // contracts of the selected rows are appended to `contractList`. Returns the modal result.
    int NewSymbol(const std::string& symbol, std::vector<TIbContract>& contractList, const std::string& secType = "");

    TListView& ListView() { return FListView; }
    const TContractPicker& Picker() const { return FPicker; }

protected:
    void OnButton(UINT id) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    void TimerTimer();
    void FilterClick();
    void ShowFilterCaptions();
    void ShowRows();

    TContractPicker FPicker;
    TIBAPISocket& FSocket;
    TListView FListView;
    std::vector<std::unique_ptr<TListView>> FFilterLists;
    bool FUpdatingFilters = false;
};

// The five members, as the chooser names them.
class TfrmEditStocks : public TfrmContractPicker {
public:
    explicit TfrmEditStocks(TIBAPISocket& socket) : TfrmContractPicker(TPickerMember::Stocks, socket) {}
};
class TfrmEditCurrency : public TfrmContractPicker {
public:
    explicit TfrmEditCurrency(TIBAPISocket& socket) : TfrmContractPicker(TPickerMember::Currency, socket) {}
};
class TfrmEditFutures : public TfrmContractPicker {
public:
    explicit TfrmEditFutures(TIBAPISocket& socket) : TfrmContractPicker(TPickerMember::Futures, socket) {}
};
class TfrmEditOptions : public TfrmContractPicker {
public:
    explicit TfrmEditOptions(TIBAPISocket& socket) : TfrmContractPicker(TPickerMember::Options, socket) {}
};
class TfrmEditFutOpt : public TfrmContractPicker {
public:
    explicit TfrmEditFutOpt(TIBAPISocket& socket) : TfrmContractPicker(TPickerMember::FutOpt, socket) {}
};
