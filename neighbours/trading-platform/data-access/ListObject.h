// The objects a late-bound symbol-list query walks through, each reached by IDispatch with
// the platform's dispatch ids: query result -> result table -> table body -> rows and fields
// -> row -> field. One class plays every level; its kind says which.
#pragma once

#include "framework/com/ComObject.h"
#include "neighbours/trading-platform/data-access/PortfolioFixture.h"

#include <oaidl.h>

#include <memory>
#include <vector>

class CListObject : public IDispatch {
public:
    enum class Kind { QueryResult, Table, Body, Rows, Fields, Row, Field };
    using Result = std::shared_ptr<const std::vector<const PortfolioFixture::Row*>>;
    // Fields of every row: symbol, exchange, category.
    static constexpr long kFields = 3;

    virtual ~CListObject() = default;

    // A new object of `kind` over `result` as a VT_DISPATCH value.
    static HRESULT Make(Kind kind, const Result& result, long row, long field, VARIANT* out);

    void* Answer(REFIID iid);
    STDMETHODIMP GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                        UINT*) override;

private:
    HRESULT Count(long count, WORD flags, DISPPARAMS* params, VARIANT* out) const;
    HRESULT Item(long count, Kind next, bool method, WORD flags, DISPPARAMS* params, VARIANT* out) const;
    HRESULT Value(WORD flags, DISPPARAMS* params, VARIANT* out) const;

    Kind kind_ = Kind::QueryResult;
    Result result_;
    long row_ = 0;    // the row of a Row or Field, from 1; 0 for the fields' own descriptions
    long field_ = 0;  // the field of a Field, from 1
};

namespace ListDispatch {

// The connection's query(text), dispatch id 140: the result of the query, or DISP_E_EXCEPTION
// with the reason when the query is refused.
HRESULT Query(WORD flags, DISPPARAMS* params, VARIANT* out, EXCEPINFO* exception);

}  // namespace ListDispatch
