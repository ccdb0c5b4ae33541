#pragma once

#include <string>

class SIBLoad;
class SIBRequest;

// What the loader's grid shows of one request: its symbol, the data type, and where its
// contract details, data and export stand. An empty text leaves the cell blank.
class CDataViewText {
public:
    enum Column { kSymbol = 0, kResolution, kDetails, kData, kExport, kColumnCount };

    static std::string CellText(int column, const SIBLoad& order, const SIBRequest& request);
    static const char* HeaderText(int column);
    // Column widths follow the system's menu font, so the grid reads the same at every font
    // size; `fontHeight` is the font's height in pixels.
    static int ColumnWidth(int column, int fontHeight);
};
