#pragma once

#include "framework/vcl/TForm.h"
#include "framework/vcl/TListView.h"
#include "lookup/records/TIbContract.h"

#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

class TIBAPISocket;
class TfrmContractPicker;
struct TSecTypeChoice;

// "Select a security type": the eight types as icons or a report, "Ok" starting the lookup
// of the chosen one in its picker, the result file written when the picker ends with OK.
class TfrmIbSecType : public TForm {
public:
    enum : UINT { kIdList = 200, kIdReport = 201, kIdIcons = 202, kIdWatchDog = 1 };
    // Without a choice the tool ends after three minutes, so a caller that started it and
    // was left alone does not wait on a forgotten window for ever.
    static constexpr UINT kWatchDogMs = 180000;

    // `pickerFor` gives the picker form of a member; `resultFile` is where the picks go;
    // `watchDogMs` is how long the window waits for a choice before the tool ends.
    TfrmIbSecType(TIBAPISocket& socket, std::function<TfrmContractPicker&(int member)> pickerFor,
                  std::string resultFile, UINT watchDogMs = kWatchDogMs);
    ~TfrmIbSecType() override;

    BOOL Create();
    // Shows the window at (x, y) (centred for -1, -1) until it ends; returns 0.
    int Lookup(int x, int y, const std::string& symbol);

    TListView& ListView() { return FListView; }
    const std::vector<TIbContract>& NewContractList() const { return FNewContractList; }

protected:
    void OnButton(UINT id) override;
    void OnClose() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    void Choose();
    void SaveContractList();
    void MakeImageLists();

    TIBAPISocket& FSocket;
    std::function<TfrmContractPicker&(int member)> FPickerFor;
    std::string FResultFile;
    UINT FWatchDogMs;
    std::vector<TIbContract> FNewContractList;
    std::string Symbol;
    TListView FListView;
    HWND FBtnOk = nullptr;
    HWND FLblSymbol = nullptr;
    HFONT FBoldFont = nullptr;
    HIMAGELIST FLargeImages = nullptr;
    HIMAGELIST FSmallImages = nullptr;
};
