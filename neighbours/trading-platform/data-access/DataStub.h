// The parts every data-access stand-in object shares: IDispatch answered with E_NOTIMPL
// (the plug-in binds early) and the table places no caller uses.
#pragma once

#include <windows.h>
#include <oaidl.h>

template <class Interface>
class CDataStub : public Interface {
public:
    virtual ~CDataStub() = default;
    STDMETHODIMP GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return E_NOTIMPL;
    }
    // Fill whichever unused places the interface has; the rest are plain functions.
    virtual HRESULT STDMETHODCALLTYPE Unused1() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Unused2() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Unused3() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Unused4() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Unused5() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE Unused6() { return E_NOTIMPL; }

protected:
    void* AnswerFor(REFIID iid)
    {
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) || IsEqualIID(iid, __uuidof(Interface)))
            return static_cast<Interface*>(this);
        return nullptr;
    }
};
