// IDispatch of a dual interface, answered from the type information of the module's own
// type library (resource TYPELIB 1), so late-bound callers reach the same vtable methods.
#pragma once

#include "framework/com/TypeLibrary.h"

#include <oleauto.h>

template <class Interface>
class CDispatchImpl : public Interface {
public:
    STDMETHODIMP GetTypeInfoCount(UINT* count) override
    {
        if (!count)
            return E_POINTER;
        *count = 1;
        return S_OK;
    }
    STDMETHODIMP GetTypeInfo(UINT index, LCID, ITypeInfo** info) override
    {
        if (!info)
            return E_POINTER;
        *info = nullptr;
        if (index != 0)
            return DISP_E_BADINDEX;
        return TypeLibrary::ModuleTypeInfo(__uuidof(Interface), info);
    }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override
    {
        ITypeInfo* info = nullptr;
        HRESULT result = TypeLibrary::ModuleTypeInfo(__uuidof(Interface), &info);
        if (SUCCEEDED(result)) {
            result = DispGetIDsOfNames(info, names, count, ids);
            info->Release();
        }
        return result;
    }
    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                        EXCEPINFO* exception, UINT* argumentError) override
    {
        ITypeInfo* info = nullptr;
        HRESULT status = TypeLibrary::ModuleTypeInfo(__uuidof(Interface), &info);
        if (SUCCEEDED(status)) {
            status = DispInvoke(static_cast<Interface*>(this), info, id, flags, params, result, exception,
                                argumentError);
            info->Release();
        }
        return status;
    }
};
