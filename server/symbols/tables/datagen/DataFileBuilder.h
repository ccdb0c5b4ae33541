#pragma once

#include "server/symbols/config/CollectionTemplate.h"
#include "server/symbols/tables/Exchange.h"
#include "server/symbols/tables/SymbolCategory.h"
#include "server/symbols/tables/VendorCategory.h"
#include "server/symbols/tables/datagen/TextTable.h"

#include <string>
#include <vector>

// Turns the readable tables of server/symbols/tables/data into the records of the shipped data
// files. Every value is checked; a bad cell throws std::runtime_error naming its line, so a
// mistake in a table fails the build rather than shipping a wrong file.
class CDataFileBuilder {
public:
    static const std::vector<std::string> kDaylightColumns;
    static const std::vector<std::string> kExchangeColumns;
    static const std::vector<std::string> kVendorCategoryColumns;
    static const std::vector<std::string> kSymbolCategoryColumns;
    static const std::vector<std::string> kTemplateColumns;

    // The exchanges in table order, each with the daylight rule its row names.
    static std::vector<CExchange> BuildExchanges(const CTextTable& exchanges, const CTextTable& rules);
    static std::vector<CVendorCategory> BuildVendorCategories(const CTextTable& table);
    static std::vector<CSymbolCategory> BuildSymbolCategories(const CTextTable& table);
    // One template per distinct name, in the order the names first appear.
    static std::vector<CCollectionTemplate> BuildTemplates(const CTextTable& table);

private:
    static CExchangeDaylightSavings BuildRule(const CTextTable& table, const CTextTable::Row& row);
    static void ReadTransition(const CTextTable& table, const CTextTable::Row& row, const std::string& column,
                               CExchangeDaylightSavings& rule, int firstValue);
    static COleDateTime ReadTimeOfDay(const CTextTable& table, const CTextTable::Row& row, const std::string& column);
    static double ReadUtcOffsetDays(const CTextTable& table, const CTextTable::Row& row, const std::string& column);
    static COleDateTime ReadDate(const CTextTable& table, const CTextTable::Row& row, const std::string& column);
    static const std::string& ReadName(const CTextTable& table, const CTextTable::Row& row, const std::string& column);
};
