#include "neighbours/trading-platform/data-access/FixtureObjects.h"

#include <string>

namespace {

// The query's result and its table are asked for item 1, given as VT_UI1.
bool IsFirst(const VARIANT& index)
{
    return index.vt == VT_UI1 && index.bVal == 1;
}

}  // namespace

CComModule& FixtureObjects::Module()
{
    static CComModule module;
    return module;
}

STDMETHODIMP CFixtureConnection::Query(BSTR text, IDispatch** result)
{
    if (!text)
        return E_INVALIDARG;
    return FixtureObjects::Make<CFixtureQueryResult>(SymbolFixture::Find(std::wstring(text, SysStringLen(text))),
                                                     result);
}

STDMETHODIMP CFixtureQueryResult::Item(VARIANT index, IDispatch** table)
{
    return IsFirst(index) ? FixtureObjects::Make<CFixtureResultTable>(row, table) : DISP_E_BADINDEX;
}

STDMETHODIMP CFixtureResultTable::Item(VARIANT index, IDispatch** body)
{
    return IsFirst(index) ? FixtureObjects::Make<CFixtureTableBody>(row, body) : DISP_E_BADINDEX;
}

STDMETHODIMP CFixtureTableBody::Rows(IDispatch** rows)
{
    return FixtureObjects::Make<CFixtureRows>(row, rows);
}

STDMETHODIMP CFixtureRows::Count(long* count)
{
    *count = row ? 1 : 0;
    return S_OK;
}

STDMETHODIMP CFixtureRows::StartPosition(long* position)
{
    *position = 100;  // any start: callers must pass it back, not assume 0
    return S_OK;
}

STDMETHODIMP CFixtureRows::Next(long* position, IDispatch** element)
{
    if (!row || *position != 100)
        return E_FAIL;
    ++*position;
    return FixtureObjects::Make<CFixtureRow>(row, element);
}

STDMETHODIMP CFixtureRow::Count(long* count)
{
    *count = row->fields;
    return S_OK;
}

STDMETHODIMP CFixtureRow::StartPosition(long* position)
{
    *position = 7;
    return S_OK;
}

STDMETHODIMP CFixtureRow::Next(long* position, IDispatch** element)
{
    const long index = *position - 7;
    if (index < 0 || index >= row->fields)
        return E_FAIL;
    ++*position;
    const HRESULT made = FixtureObjects::Make<CFixtureField>(row, element);
    if (SUCCEEDED(made))
        static_cast<CComObject<CFixtureField>*>(*element)->index = index;
    return made;
}

STDMETHODIMP CFixtureField::Value(VARIANT* value)
{
    VariantInit(value);
    if (index == 0) {
        value->vt = VT_BSTR;
        value->bstrVal = SysAllocString(row->symbol);
    } else if (index == 1 && row->exchange) {
        value->vt = VT_BSTR;
        value->bstrVal = SysAllocString(row->exchange);
    } else if (index == 2) {
        value->vt = VT_I4;
        value->lVal = row->category;
    }
    return S_OK;
}
