#pragma once

#include "framework/afx/Dialog.h"
#include "framework/controls/ControlPos.h"
#include "server/app/download/SymbolChooserList.h"

#include <cstdint>
#include <vector>

class CQuoriantRTDoc;

// "Select symbols" (163): every symbol of the document in a list the user sorts by a header
// click; OK returns the positions of the selected rows in list order.
class CMultiplySymbolDlg : public CDialog {
public:
    explicit CMultiplySymbolDlg(CWnd* parent = nullptr);

    CQuoriantRTDoc* m_pDoc = nullptr;
    std::vector<std::uint32_t> m_positions;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnButtonClicked(UINT id) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnSize(UINT type, int cx, int cy) override;

private:
    HWND List() const { return GetDlgItem(1010); }
    void SetColumnWidths(int adjust);
    // The list control shows the model's rows; selections are read back before a sort.
    void ShowRows();
    void ReadSelection();
    void OnSelectAll();

    CSymbolChooserList m_rows;
    CControlPos m_anchors;
};
