#include "server/app/portfolio/DispatchDriver.h"

#include "server/app/portfolio/PortfolioConnection.h"

#include <cstdio>
#include <vector>

namespace {

// The BSTR as text of the machine's code page, as the server's other strings are.
std::string Narrow(BSTR text)
{
    const int length = static_cast<int>(SysStringLen(text));
    if (length == 0) {
        return std::string();
    }
    const int bytes = WideCharToMultiByte(CP_ACP, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(bytes > 0 ? bytes : 0), '\0');
    if (bytes > 0) {
        WideCharToMultiByte(CP_ACP, 0, text, length, narrow.data(), bytes, nullptr, nullptr);
    }
    return narrow;
}

std::string Failure(const char* call, HRESULT result, const std::string& description = std::string())
{
    char text[160] = {};
    std::snprintf(text, sizeof text, "%s failed: 0x%08lx", call, static_cast<unsigned long>(result));
    return description.empty() ? text : std::string(text) + ", " + description;
}

}  // namespace

IDispatch* CDispatchDriver::Detach()
{
    IDispatch* object = m_object.Get();
    if (object) {
        object->AddRef();
    }
    m_object.Release();
    return object;
}

VARIANT CDispatchDriver::Index(long index)
{
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_I4;
    value.lVal = index;
    return value;
}

void CDispatchDriver::Invoke(const char* call, DISPID id, WORD flags, const VARIANT* argument, VARIANT& result)
{
    VariantInit(&result);
    if (!m_object) {
        throw CPortfolioQueryError(Failure(call, E_POINTER));
    }
    // The argument is only read by the server; the array is not written.
    VARIANT copy = argument ? *argument : VARIANT{};
    DISPPARAMS params = {argument ? &copy : nullptr, nullptr, argument ? 1u : 0u, 0};
    EXCEPINFO exception = {};
    UINT badArgument = 0;
    const HRESULT invoked = m_object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, &result, &exception,
                                             &badArgument);
    if (SUCCEEDED(invoked)) {
        return;
    }
    std::string description;
    if (invoked == DISP_E_EXCEPTION) {
        if (exception.pfnDeferredFillIn) {
            exception.pfnDeferredFillIn(&exception);
        }
        description = Narrow(exception.bstrDescription);
    }
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrDescription);
    SysFreeString(exception.bstrHelpFile);
    VariantClear(&result);
    throw CPortfolioQueryError(Failure(call, invoked, description));
}

CDispatchDriver CDispatchDriver::Object(const char* call, DISPID id, WORD flags, const VARIANT* argument)
{
    VARIANT result;
    Invoke(call, id, flags, argument, result);
    if (result.vt != VT_DISPATCH || !result.pdispVal) {
        VariantClear(&result);
        throw CPortfolioQueryError(Failure(call, DISP_E_TYPEMISMATCH, "no object"));
    }
    // The reference the result holds becomes the driver's.
    return CDispatchDriver(result.pdispVal);
}

long CDispatchDriver::Long(const char* call, DISPID id, WORD flags, const VARIANT* argument)
{
    VARIANT result;
    Invoke(call, id, flags, argument, result);
    const HRESULT changed = VariantChangeType(&result, &result, 0, VT_I4);
    const long value = SUCCEEDED(changed) ? result.lVal : 0;
    VariantClear(&result);
    if (FAILED(changed)) {
        throw CPortfolioQueryError(Failure(call, changed, "not a number"));
    }
    return value;
}

std::string CDispatchDriver::Text(const char* call, DISPID id)
{
    VARIANT result;
    Invoke(call, id, DISPATCH_PROPERTYGET, nullptr, result);
    // A field without a value reads as empty text.
    if (result.vt == VT_EMPTY || result.vt == VT_NULL) {
        return std::string();
    }
    const HRESULT changed = VariantChangeType(&result, &result, 0, VT_BSTR);
    const std::string text = SUCCEEDED(changed) ? Narrow(result.bstrVal) : std::string();
    VariantClear(&result);
    if (FAILED(changed)) {
        throw CPortfolioQueryError(Failure(call, changed, "not text"));
    }
    return text;
}
