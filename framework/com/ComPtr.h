// Holds one reference to a COM interface and releases it at the end of its scope.
#pragma once

#include <unknwn.h>

template <class T>
class CComPtr {
public:
    CComPtr() = default;
    CComPtr(const CComPtr&) = delete;
    CComPtr& operator=(const CComPtr&) = delete;
    ~CComPtr() { Release(); }

    T* operator->() const { return pointer_; }
    T* Get() const { return pointer_; }
    explicit operator bool() const { return pointer_ != nullptr; }

    // For calls that return a new reference through an out parameter.
    T** Out()
    {
        Release();
        return &pointer_;
    }
    void Release()
    {
        if (pointer_)
            pointer_->Release();
        pointer_ = nullptr;
    }
    // Asks `from` for this interface; false (and empty) when `from` is null or refuses.
    bool QueryFrom(IUnknown* from)
    {
        Release();
        return from && SUCCEEDED(from->QueryInterface(__uuidof(T), reinterpret_cast<void**>(&pointer_))) &&
               pointer_;
    }

private:
    T* pointer_ = nullptr;
};
