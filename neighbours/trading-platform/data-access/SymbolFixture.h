// The symbols the data-access stand-in knows, with the fields a symbol-list query reads:
// the exchange name and the category. A few rows are deliberately odd, so the plug-in's
// handling of them can be seen.
#pragma once

#include <windows.h>

#include <string>

namespace SymbolFixture {

struct Row {
    const wchar_t* symbol;
    const wchar_t* exchange;  // null: the field holds no value
    long category;
    long fields;  // 3, or another width for a damaged row
};

// The row of the symbol named in `query` (REQUEST ... WHERE 31="<symbol>"), or null.
const Row* Find(const std::wstring& query);

}  // namespace SymbolFixture
