// Reference counting for a COM class T: T derives from its interfaces and says which it
// answers, IUnknown included, with `void* Answer(REFIID)` (null for the rest). The object keeps its module
// locked while it lives.
#pragma once

#include "framework/com/ComModule.h"

#include <new>
#include <objbase.h>

template <class T>
class CComObject final : public T {
public:
    explicit CComObject(CComModule& module) : module_(module) { module_.Lock(); }
    ~CComObject() override { module_.Unlock(); }

    // A new object with one reference taken, or null without memory.
    static CComObject* Create(CComModule& module)
    {
        auto* object = new (std::nothrow) CComObject(module);
        if (object)
            object->AddRef();
        return object;
    }

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override
    {
        if (!out)
            return E_POINTER;
        *out = this->Answer(iid);
        if (!*out)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return InterlockedIncrement(&refs_); }
    STDMETHODIMP_(ULONG) Release() override
    {
        const ULONG refs = InterlockedDecrement(&refs_);
        if (refs == 0)
            delete this;
        return refs;
    }

private:
    CComModule& module_;
    volatile LONG refs_ = 0;
};
