// Our typed binding of the platform data-access server's query interfaces: each derives
// from IDispatch, and only the entries the symbol query calls are named; the others hold
// their places in the table. Objects come back as IDispatch and are asked for the next
// interface.
#pragma once

#include <windows.h>
#include <oaidl.h>

#define DATA_ACCESS_SLOT(n) virtual HRESULT STDMETHODCALLTYPE Unused##n() = 0

// The connection object, class "ORDAM.ORSyncConnection.1".
struct IDataConnection : public IDispatch {
    DATA_ACCESS_SLOT(1);
    DATA_ACCESS_SLOT(2);
    DATA_ACCESS_SLOT(3);
    DATA_ACCESS_SLOT(4);
    DATA_ACCESS_SLOT(5);
    DATA_ACCESS_SLOT(6);
    virtual HRESULT STDMETHODCALLTYPE Query(BSTR text, IDispatch** result) = 0;  // 7
};

struct IDataQueryResult : public IDispatch {
    DATA_ACCESS_SLOT(1);
    DATA_ACCESS_SLOT(2);
    DATA_ACCESS_SLOT(3);
    virtual HRESULT STDMETHODCALLTYPE Item(VARIANT index, IDispatch** table) = 0;  // 4
};

struct IDataResultTable : public IDispatch {
    DATA_ACCESS_SLOT(1);
    DATA_ACCESS_SLOT(2);
    DATA_ACCESS_SLOT(3);
    virtual HRESULT STDMETHODCALLTYPE Item(VARIANT index, IDispatch** body) = 0;  // 4
};

struct IDataTableBody : public IDispatch {
    DATA_ACCESS_SLOT(1);
    virtual HRESULT STDMETHODCALLTYPE Rows(IDispatch** rows) = 0;  // 2
};

// Rows of a table and fields of a row: a count, a start position, and the element at a
// position (which moves the position on).
struct IDataCollection : public IDispatch {
    DATA_ACCESS_SLOT(1);
    virtual HRESULT STDMETHODCALLTYPE Count(long* count) = 0;  // 2
    DATA_ACCESS_SLOT(3);
    DATA_ACCESS_SLOT(4);
    virtual HRESULT STDMETHODCALLTYPE StartPosition(long* position) = 0;           // 5
    virtual HRESULT STDMETHODCALLTYPE Next(long* position, IDispatch** element) = 0;  // 6
};

struct IDataRows : public IDataCollection {};
struct IDataRow : public IDataCollection {};

struct IDataField : public IDispatch {
    DATA_ACCESS_SLOT(1);
    DATA_ACCESS_SLOT(2);
    DATA_ACCESS_SLOT(3);
    DATA_ACCESS_SLOT(4);
    virtual HRESULT STDMETHODCALLTYPE Value(VARIANT* value) = 0;  // 5
};

#undef DATA_ACCESS_SLOT

__CRT_UUID_DECL(IDataConnection, 0x33BD6E31, 0x2E2D, 0x11D1, 0x94, 0x4A, 0x00, 0x80, 0x5F, 0x05, 0xFA, 0xB1)
__CRT_UUID_DECL(IDataQueryResult, 0xB623E812, 0x2785, 0x11D1, 0x94, 0x47, 0x00, 0x80, 0x5F, 0x05, 0xFA, 0xB1)
__CRT_UUID_DECL(IDataResultTable, 0xD29A8093, 0x2A9A, 0x11D1, 0x94, 0x49, 0x00, 0x80, 0x5F, 0x05, 0xFA, 0xB1)
__CRT_UUID_DECL(IDataTableBody, 0x98CD2081, 0x297A, 0x11D1, 0x94, 0x49, 0x00, 0x80, 0x5F, 0x05, 0xFA, 0xB1)
__CRT_UUID_DECL(IDataRows, 0x31E15F30, 0x2E43, 0x11D1, 0x94, 0x4B, 0x00, 0x80, 0x5F, 0x05, 0xFA, 0xB1)
__CRT_UUID_DECL(IDataRow, 0x98CD2083, 0x297A, 0x11D1, 0x94, 0x49, 0x00, 0x80, 0x5F, 0x05, 0xFA, 0xB1)
__CRT_UUID_DECL(IDataField, 0x98CD2087, 0x297A, 0x11D1, 0x94, 0x49, 0x00, 0x80, 0x5F, 0x05, 0xFA, 0xB1)

namespace DataAccessIds {

// The connection class, "ORDAM.ORSyncConnection.1".
constexpr CLSID ConnectionClsid = {0xBD90B590, 0x2E2D, 0x11D1, {0x94, 0x4A, 0x00, 0x80, 0x5F, 0x05, 0xFA, 0xB1}};

}  // namespace DataAccessIds
