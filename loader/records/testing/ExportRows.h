#pragma once

// What the tests read back from a text export.

#include <sstream>
#include <string>
#include <vector>

// The stamps (yyyymmddhhmmss) of the rows of a header-layout export, in file order.
inline std::vector<std::string> RowStamps(const std::string& file)
{
    std::vector<std::string> stamps;
    std::istringstream rows(file);
    std::string row;
    std::getline(rows, row);  // the header
    while (std::getline(rows, row)) {
        std::vector<std::string> fields;
        std::istringstream cells(row);
        for (std::string cell; std::getline(cells, cell, ',');) {
            fields.push_back(cell);
        }
        if (fields.size() > 3) {
            stamps.push_back(fields[2] + fields[3]);
        }
    }
    return stamps;
}
