#pragma once

#include "framework/controls/GridCtrl.h"

class CDownloadEngine;

// The loader's grid: one row per request of the engine, in the engine's order, with the texts
// of CDataViewText. Refresh brings the row count in line, redraws, and scrolls the request in
// progress into view whenever its row moves.
class CDataViewGrid : public CGridCtrl {
public:
    BOOL Create(const RECT& rect, HWND parent, UINT id);
    void SetEngine(const CDownloadEngine* engine) { m_engine = engine; }
    void Refresh();

protected:
    std::string GetCellText(int column, int row) override;

private:
    // The row of the request in progress, -1 without one.
    int ActiveRow() const;

    const CDownloadEngine* m_engine = nullptr;
    int m_followedRow = -1;
};
