#pragma once

#include "framework/com/ComPtr.h"

#include <windows.h>
#include <oaidl.h>

#include <string>

// One object of the data-access server reached by late binding: each call is one
// IDispatch::Invoke by dispatch id, its HRESULT checked, and a failure thrown as
// CPortfolioQueryError naming the call. The object is released with the driver.
class CDispatchDriver {
public:
    CDispatchDriver() = default;
    explicit CDispatchDriver(IDispatch* taken) { *m_object.Out() = taken; }
    CDispatchDriver(CDispatchDriver&& other) noexcept { *m_object.Out() = other.Detach(); }
    CDispatchDriver& operator=(CDispatchDriver&& other) noexcept
    {
        *m_object.Out() = other.Detach();
        return *this;
    }
    CDispatchDriver(const CDispatchDriver&) = delete;
    CDispatchDriver& operator=(const CDispatchDriver&) = delete;

    explicit operator bool() const { return static_cast<bool>(m_object); }
    IDispatch** Out() { return m_object.Out(); }

    // A method with one argument, or a property get without one, giving an object.
    CDispatchDriver Object(const char* call, DISPID id, WORD flags, const VARIANT* argument = nullptr);
    // A property get or a method giving a number.
    long Long(const char* call, DISPID id, WORD flags, const VARIANT* argument = nullptr);
    // A property get giving a value of any type, as text.
    std::string Text(const char* call, DISPID id);

    // An index of the server's collections: VT_I4, counting from 1.
    static VARIANT Index(long index);

private:
    IDispatch* Detach();
    // The call's result; throws on any failure.
    void Invoke(const char* call, DISPID id, WORD flags, const VARIANT* argument, VARIANT& result);

    CComPtr<IDispatch> m_object;
};
