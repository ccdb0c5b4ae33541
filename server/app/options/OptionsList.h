#pragma once

#include <windows.h>

#include <string>
#include <vector>

// The report list of the "Data filter DLLs" and "External programs" pages: a handle to the
// list-view control and the few things the pages do with it.
class COptionsList {
public:
    void Attach(HWND list) { m_list = list; }
    HWND GetSafeHwnd() const { return m_list; }

    // Columns, each taking `fifths` of the client width (see FifthsColumnWidth).
    void AddColumns(const std::vector<std::pair<std::string, int>>& columns);
    void DeleteAllItems();
    // A row with one text per column and the item's data; its index.
    int AddRow(const std::vector<std::string>& texts, LPARAM data = 0);
    void DeleteItem(int item);
    int GetNextSelected(int after = -1) const;
    std::string GetItemText(int item, int column) const;
    LPARAM GetItemData(int item) const;
    void SetFocus() const { ::SetFocus(m_list); }

private:
    HWND m_list = nullptr;
};
