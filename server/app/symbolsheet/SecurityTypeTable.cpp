#include "server/app/symbolsheet/SecurityTypeTable.h"

namespace {

using Row = CSecurityTypeTable::Row;

// Futures alone have a month code for the constructed symbol; options add right and strike.
constexpr Row kRows[] = {
    {0, "FUT", true, true, false, false, true},   {1, "FOP", true, true, true, true, false},
    {2, "STK", true, false, false, false, false}, {3, "OPT", true, true, true, true, false},
    {4, "IND", true, false, false, false, false}, {12, "CASH", true, false, false, false, false},
    {14, "CMDTY", false, false, false, false, false},
};

}  // namespace

std::optional<CSecurityTypeTable::Row> CSecurityTypeTable::FindByCode(std::uint32_t code)
{
    for (const Row& row : kRows) {
        if (row.code == code) {
            return row;
        }
    }
    return std::nullopt;
}

std::optional<CSecurityTypeTable::Row> CSecurityTypeTable::FindByTypeText(const std::string& typeText)
{
    for (const Row& row : kRows) {
        if (typeText == row.typeText) {
            return row;
        }
    }
    return std::nullopt;
}
