// The trading platform's symbol list as the data-access stand-in keeps it for the server's
// portfolio import, and the small part of the platform's query language those queries use:
//     REQUEST 31,17,190 FROM SYMBOL_LIST [WHERE cond [AND cond]...]
// where cond is 31="v" (the symbol begins with v), 190="n" (category n) or 258="n" (the
// listing flag n). Anything else is refused, as is every query on category 13, so a client's
// handling of a failing query can be seen.
#pragma once

#include <string>
#include <vector>

namespace PortfolioFixture {

struct Row {
    const wchar_t* symbol;
    const wchar_t* exchange;
    long category;
    long flag;  // field 258: 0 listed, 1 withdrawn
};

// The category the stand-in fails every query on.
constexpr long kFailingCategory = 13;

// The rows the query selects, in list order; false (with a reason) when it is refused.
bool Select(const std::wstring& query, std::vector<const Row*>& rows, std::wstring& reason);

}  // namespace PortfolioFixture
