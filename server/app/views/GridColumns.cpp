#include "server/app/views/GridColumns.h"

#include <cmath>
#include <cstdlib>

const std::vector<SGridColumn>& CGridColumns::For(EViewKind view)
{
    static const std::vector<SGridColumn> quotes = {
        {"Symbol", 1007, 7.07},   {"Last update", 1001, 10.79}, {"Last Trade", 1002, 7.07},
        {"Last Bid", 1004, 7.07}, {"Last Ask", 1005, 7.07},     {"Status", 1006, 5.36},
    };
    static const std::vector<SGridColumn> composite = {
        {"Calculated symbol/index", 0, 12.07}, {"Last update", 1001, 10.79}, {"Last Trade", 1002, 7.07},
        {"Total volume", 1003, 7.07},          {"Last Bid", 1004, 7.07},     {"Last Ask", 1005, 7.07},
        {"Status", 1006, 7.36},
    };
    static const std::vector<SGridColumn> templates = {{"Template name", 0, 29.28}};
    switch (view) {
    case EViewKind::quotes:
        return quotes;
    case EViewKind::composite:
        return composite;
    case EViewKind::templates:
        break;
    }
    return templates;
}

int CGridColumns::Width(const SGridColumn& column, int messageFontHeight)
{
    return static_cast<int>(std::abs(static_cast<double>(messageFontHeight)) * column.widthFactor);
}
