// The objects a symbol-list query walks through, over one fixture row (null: no row):
// connection -> query result -> result table -> table body -> rows -> row -> fields.
// Each small level hands out the next; the plug-in asks each for its interface.
#pragma once

#include "framework/com/ComObject.h"
#include "neighbours/trading-platform/data-access/DataStub.h"
#include "neighbours/trading-platform/data-access/ListObject.h"
#include "neighbours/trading-platform/data-access/SymbolFixture.h"
#include "plugin/query/DataAccessInterfaces.h"

namespace FixtureObjects {

CComModule& Module();

// A new object of class T with the row set, returned through `out` (or E_OUTOFMEMORY).
template <class T>
HRESULT Make(const SymbolFixture::Row* row, IDispatch** out)
{
    if (!out)
        return E_POINTER;
    CComObject<T>* object = CComObject<T>::Create(Module());
    *out = object;
    if (!object)
        return E_OUTOFMEMORY;
    object->row = row;
    return S_OK;
}

}  // namespace FixtureObjects

// Typed for the plug-in; late-bound query(text), dispatch id 140, for the server's portfolio
// import, which asks for whole lists.
class CFixtureConnection : public CDataStub<IDataConnection> {
public:
    const SymbolFixture::Row* row = nullptr;
    void* Answer(REFIID iid) { return AnswerFor(iid); }
    STDMETHODIMP Query(BSTR text, IDispatch** result) override;
    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                        EXCEPINFO* exception, UINT*) override
    {
        return id == 140 ? ListDispatch::Query(flags, params, result, exception) : DISP_E_MEMBERNOTFOUND;
    }
};

class CFixtureQueryResult : public CDataStub<IDataQueryResult> {
public:
    const SymbolFixture::Row* row = nullptr;
    void* Answer(REFIID iid) { return AnswerFor(iid); }
    STDMETHODIMP Item(VARIANT index, IDispatch** table) override;
};

class CFixtureResultTable : public CDataStub<IDataResultTable> {
public:
    const SymbolFixture::Row* row = nullptr;
    void* Answer(REFIID iid) { return AnswerFor(iid); }
    STDMETHODIMP Item(VARIANT index, IDispatch** body) override;
};

class CFixtureTableBody : public CDataStub<IDataTableBody> {
public:
    const SymbolFixture::Row* row = nullptr;
    void* Answer(REFIID iid) { return AnswerFor(iid); }
    STDMETHODIMP Rows(IDispatch** rows) override;
};

class CFixtureRows : public CDataStub<IDataRows> {
public:
    const SymbolFixture::Row* row = nullptr;
    void* Answer(REFIID iid) { return AnswerFor(iid); }
    STDMETHODIMP Count(long* count) override;
    STDMETHODIMP StartPosition(long* position) override;
    STDMETHODIMP Next(long* position, IDispatch** element) override;
};

class CFixtureRow : public CDataStub<IDataRow> {
public:
    const SymbolFixture::Row* row = nullptr;
    void* Answer(REFIID iid) { return AnswerFor(iid); }
    STDMETHODIMP Count(long* count) override;
    STDMETHODIMP StartPosition(long* position) override;
    STDMETHODIMP Next(long* position, IDispatch** element) override;
};

// One field of the row; which one is told by the position it was fetched at.
class CFixtureField : public CDataStub<IDataField> {
public:
    const SymbolFixture::Row* row = nullptr;
    long index = 0;
    void* Answer(REFIID iid) { return AnswerFor(iid); }
    STDMETHODIMP Value(VARIANT* value) override;
};
