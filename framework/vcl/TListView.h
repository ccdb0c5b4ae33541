#pragma once

#include "framework/afx/Wnd.h"

#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

// A list view control. With owner data the rows are not stored: the control asks GetCellText
// for each cell it draws.
class TListView : public CWnd {
public:
    // style: LVS_REPORT / LVS_ICON ..., LVS_OWNERDATA, LVS_SHOWSELALWAYS; single selection
    // unless multiSelect.
    BOOL Create(HWND parent, UINT id, const RECT& rect, DWORD style, bool multiSelect, bool gridLines);

    void AddColumn(const std::string& caption, int width);
    // Owner data: the number of rows.
    void SetItemCount(int count);
    int AddItem(const std::string& caption, int image = -1);
    void Clear();
    int Count() const;
    std::string ItemText(int row) const;
    int ItemImage(int row) const;

    std::vector<int> SelectedRows() const;
    void SelectRow(int row, bool selected);
    void SelectAll();
    void ClearSelection();
    void SetMultiSelect(bool multi);
    void SetViewStyle(DWORD lvsView);

    std::function<std::string(int row, int column)> GetCellText;

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    std::string FCell;  // text handed to the control until its next request
};
