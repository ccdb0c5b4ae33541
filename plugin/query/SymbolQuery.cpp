#include "plugin/query/SymbolQuery.h"

#include "framework/com/ComPtr.h"
#include "plugin/exchange/ExchangeTable.h"
#include "plugin/query/DataAccessInterfaces.h"
#include "plugin/query/QueryText.h"

namespace {

// Bytes of an 8-bit name; a character the code page lacks fails rather than turning
// into another symbol's name.
bool WideToAnsi(const wchar_t* text, int length, std::string& ansi)
{
    if (length == 0) {
        ansi.clear();
        return true;
    }
    BOOL defaulted = FALSE;
    const int bytes = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text, length, nullptr, 0, nullptr, &defaulted);
    if (bytes <= 0 || defaulted)
        return false;
    std::string out(bytes, '\0');
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text, length, out.data(), bytes, nullptr, nullptr);
    ansi = out;
    return true;
}

// The first row of the result; every step asks the returned object for the next interface.
bool FirstRow(const std::u16string& text, CComPtr<IDataRow>& row)
{
    CComPtr<IDataConnection> connection;
    if (FAILED(CoCreateInstance(DataAccessIds::ConnectionClsid, nullptr, CLSCTX_ALL, __uuidof(IDataConnection),
                                reinterpret_cast<void**>(connection.Out()))) ||
        !connection)
        return false;
    BSTR query = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.data()), static_cast<UINT>(text.size()));
    if (!query)
        return false;
    CComPtr<IDispatch> object;
    const HRESULT queried = connection->Query(query, object.Out());
    SysFreeString(query);
    CComPtr<IDataQueryResult> result;
    if (FAILED(queried) || !result.QueryFrom(object.Get()))
        return false;
    VARIANT first;
    VariantInit(&first);
    first.vt = VT_UI1;
    first.bVal = 1;
    CComPtr<IDataResultTable> table;
    if (FAILED(result->Item(first, object.Out())) || !table.QueryFrom(object.Get()))
        return false;
    CComPtr<IDataTableBody> body;
    if (FAILED(table->Item(first, object.Out())) || !body.QueryFrom(object.Get()))
        return false;
    CComPtr<IDataRows> rows;
    if (FAILED(body->Rows(object.Out())) || !rows.QueryFrom(object.Get()))
        return false;
    long count = 0;
    long position = 0;
    if (FAILED(rows->Count(&count)) || count <= 0 || FAILED(rows->StartPosition(&position)))
        return false;
    return SUCCEEDED(rows->Next(&position, object.Out())) && row.QueryFrom(object.Get());
}

bool FieldValue(IDataRow* row, long& position, VARIANT& value)
{
    CComPtr<IDispatch> object;
    CComPtr<IDataField> field;
    if (FAILED(row->Next(&position, object.Out())) || !field.QueryFrom(object.Get()))
        return false;
    return SUCCEEDED(field->Value(&value));
}

int ExchangeCode(const VARIANT& value)
{
    std::string name;
    if (value.vt != VT_BSTR || !value.bstrVal ||
        !WideToAnsi(value.bstrVal, static_cast<int>(SysStringLen(value.bstrVal)), name))
        return -1;
    return ExchangeTable::ExchangeCodeFromName(name.c_str());
}

bool Category(const VARIANT& value, std::uint8_t& category)
{
    VARIANT number;
    VariantInit(&number);
    if (FAILED(VariantChangeType(&number, const_cast<VARIANT*>(&value), 0, VT_I4)))
        return false;
    category = static_cast<std::uint8_t>(number.lVal & 0xFF);
    return true;
}

}  // namespace

bool CSymbolQuery::QuerySymbolInfo(const std::u16string& symbol, SymbolState& state)
{
    std::u16string text;
    CComPtr<IDataRow> row;
    if (!QueryText::SymbolQuery(symbol, text) || !FirstRow(text, row))
        return false;
    long fields = 0;
    long position = 0;
    if (FAILED(row->Count(&fields)) || fields != 3 || FAILED(row->StartPosition(&position)))
        return false;
    VARIANT values[3];
    for (VARIANT& value : values)
        VariantInit(&value);
    bool ok = true;
    for (VARIANT& value : values)
        ok = ok && FieldValue(row.Get(), position, value);
    const int exchange = ok ? ExchangeCode(values[1]) : -1;
    std::uint8_t category = 0;
    ok = exchange >= 0 && Category(values[2], category);
    for (VARIANT& value : values)
        VariantClear(&value);
    if (!ok)
        return false;
    state.exchangeCode = static_cast<std::int16_t>(exchange);
    state.category = category;
    return true;
}

bool CSymbolQuery::ToAnsiName(const std::u16string& symbol, std::string& ansi)
{
    return WideToAnsi(reinterpret_cast<const wchar_t*>(symbol.data()), static_cast<int>(symbol.size()), ansi);
}
