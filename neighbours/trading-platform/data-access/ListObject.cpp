#include "neighbours/trading-platform/data-access/ListObject.h"

#include "neighbours/trading-platform/data-access/FixtureObjects.h"

namespace {

constexpr DISPID kValue = 6;
constexpr DISPID kCount = 110;  // also the body's rows
constexpr DISPID kItem = 120;   // also the body's fields
constexpr DISPID kQuery = 140;

bool IsGet(WORD flags)
{
    return (flags & DISPATCH_PROPERTYGET) != 0;
}

bool IsMethod(WORD flags)
{
    return (flags & DISPATCH_METHOD) != 0;
}

// The one argument of a call, or null when there is not exactly one.
const VARIANT* OneArgument(const DISPPARAMS* params)
{
    return params && params->cArgs == 1 && params->cNamedArgs == 0 ? &params->rgvarg[0] : nullptr;
}

bool NoArguments(const DISPPARAMS* params)
{
    return !params || params->cArgs == 0;
}

}  // namespace

HRESULT CListObject::Make(Kind kind, const Result& result, long row, long field, VARIANT* out)
{
    if (!out)
        return E_POINTER;
    CComObject<CListObject>* object = CComObject<CListObject>::Create(FixtureObjects::Module());
    if (!object)
        return E_OUTOFMEMORY;
    object->kind_ = kind;
    object->result_ = result;
    object->row_ = row;
    object->field_ = field;
    VariantInit(out);
    out->vt = VT_DISPATCH;
    out->pdispVal = object;
    return S_OK;
}

void* CListObject::Answer(REFIID iid)
{
    return IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) ? static_cast<IDispatch*>(this) : nullptr;
}

STDMETHODIMP CListObject::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* out, EXCEPINFO*,
                                 UINT*)
{
    if (!out)
        return E_POINTER;
    VariantInit(out);
    const long rows = static_cast<long>(result_->size());
    switch (kind_) {
    case Kind::QueryResult:
        return id == kItem ? Item(1, Kind::Table, true, flags, params, out) : DISP_E_MEMBERNOTFOUND;
    case Kind::Table:
        // An empty selection gives a result without a table.
        if (id == kCount)
            return Count(rows == 0 ? 0 : 1, flags, params, out);
        return id == kItem ? Item(rows == 0 ? 0 : 1, Kind::Body, true, flags, params, out) : DISP_E_MEMBERNOTFOUND;
    case Kind::Body:
        if (!IsGet(flags) || !NoArguments(params))
            return DISP_E_BADPARAMCOUNT;
        if (id == kCount)
            return Make(Kind::Rows, result_, 0, 0, out);
        return id == kItem ? Make(Kind::Fields, result_, 0, 0, out) : DISP_E_MEMBERNOTFOUND;
    case Kind::Rows:
        if (id == kCount)
            return Count(rows, flags, params, out);
        return id == kItem ? Item(rows, Kind::Row, true, flags, params, out) : DISP_E_MEMBERNOTFOUND;
    case Kind::Fields:
    case Kind::Row:
        if (id == kCount)
            return Count(kFields, flags, params, out);
        return id == kItem ? Item(kFields, Kind::Field, true, flags, params, out) : DISP_E_MEMBERNOTFOUND;
    case Kind::Field:
        return id == kValue ? Value(flags, params, out) : DISP_E_MEMBERNOTFOUND;
    }
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT CListObject::Count(long count, WORD flags, DISPPARAMS* params, VARIANT* out) const
{
    if (!IsGet(flags) || !NoArguments(params))
        return DISP_E_BADPARAMCOUNT;
    out->vt = VT_I4;
    out->lVal = count;
    return S_OK;
}

HRESULT CListObject::Item(long count, Kind next, bool method, WORD flags, DISPPARAMS* params, VARIANT* out) const
{
    const VARIANT* index = OneArgument(params);
    if ((method && !IsMethod(flags)) || !index)
        return DISP_E_BADPARAMCOUNT;
    // The platform's indices are VT_I4 counting from 1.
    if (index->vt != VT_I4)
        return DISP_E_TYPEMISMATCH;
    if (index->lVal < 1 || index->lVal > count)
        return DISP_E_BADINDEX;
    switch (next) {
    case Kind::Row:
        return Make(next, result_, index->lVal, 0, out);
    case Kind::Field:
        return Make(next, result_, row_, index->lVal, out);
    default:
        return Make(next, result_, 0, 0, out);
    }
}

HRESULT CListObject::Value(WORD flags, DISPPARAMS* params, VARIANT* out) const
{
    if (!IsGet(flags) || !NoArguments(params))
        return DISP_E_BADPARAMCOUNT;
    static const long kFieldNumbers[kFields] = {31, 17, 190};
    if (row_ == 0) {
        // A field's own description: its number.
        out->vt = VT_I4;
        out->lVal = kFieldNumbers[field_ - 1];
        return S_OK;
    }
    const PortfolioFixture::Row& row = *(*result_)[static_cast<std::size_t>(row_ - 1)];
    if (field_ == 3) {
        out->vt = VT_I4;
        out->lVal = row.category;
        return S_OK;
    }
    out->vt = VT_BSTR;
    out->bstrVal = SysAllocString(field_ == 1 ? row.symbol : row.exchange);
    return out->bstrVal ? S_OK : E_OUTOFMEMORY;
}

HRESULT ListDispatch::Query(WORD flags, DISPPARAMS* params, VARIANT* out, EXCEPINFO* exception)
{
    const VARIANT* text = OneArgument(params);
    if (!out)
        return E_POINTER;
    if (!IsMethod(flags) || !text)
        return DISP_E_BADPARAMCOUNT;
    if (text->vt != VT_BSTR || !text->bstrVal)
        return DISP_E_TYPEMISMATCH;
    auto rows = std::make_shared<std::vector<const PortfolioFixture::Row*>>();
    std::wstring reason;
    if (!PortfolioFixture::Select(std::wstring(text->bstrVal, SysStringLen(text->bstrVal)), *rows, reason)) {
        if (exception) {
            *exception = EXCEPINFO{};
            exception->bstrSource = SysAllocString(L"ORDAM");
            exception->bstrDescription = SysAllocString(reason.c_str());
            exception->scode = E_FAIL;
        }
        return DISP_E_EXCEPTION;
    }
    return CListObject::Make(CListObject::Kind::QueryResult, rows, 0, 0, out);
}
