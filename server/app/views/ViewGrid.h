#pragma once

#include "framework/controls/GridCtrl.h"

class CZorvGridView;

// The grid inside a view: it asks its view for every cell and row style and hands header
// clicks, keys and double clicks to it, so the view decides and the grid only shows.
class CViewGrid : public CGridCtrl {
public:
    explicit CViewGrid(CZorvGridView& view) : m_view(view) {}

protected:
    std::string GetCellText(int column, int row) override;
    int GetRowStyle(int row) override;
    void OnHeaderClick(int column) override;
    void OnGridKeyDown(UINT vk) override;
    void OnGridDblClick(int row) override;

private:
    CZorvGridView& m_view;
};
