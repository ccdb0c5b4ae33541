#include "plugin/query/QueryText.h"

bool QueryText::SymbolQuery(const std::u16string& symbol, std::u16string& text)
{
    if (symbol.find(u'"') != std::u16string::npos || symbol.find(u'\0') != std::u16string::npos)
        return false;
    std::u16string query = u"REQUEST 31,17,190 FROM SYMBOL_LIST WHERE 31=\"" + symbol + u"\"";
    if (query.size() >= BufferCharacters)
        return false;
    text = query;
    return true;
}
