#include "plugin/com/DVExternal.h"

#include "plugin/com/QuillonState.h"
#include "plugin/packet/ArrayShape.h"

#include <string>

namespace {

std::u16string Name(BSTR text)
{
    return text ? std::u16string(reinterpret_cast<const char16_t*>(text), SysStringLen(text)) : std::u16string();
}

// Results are 1 for true, as the platform's clients expect, not VARIANT_TRUE.
VARIANT_BOOL Flag(bool value)
{
    return value ? 1 : 0;
}

bool ReadShape(const VARIANT& data, ArrayShape& shape)
{
    shape.variantType = data.vt;
    SAFEARRAY* array = (data.vt & VT_ARRAY) && !(data.vt & VT_BYREF) ? data.parray : nullptr;
    if (!array)
        return false;
    shape.dimensions = SafeArrayGetDim(array);
    shape.elementSize = SafeArrayGetElemsize(array);
    shape.elements = shape.dimensions == 1 ? array->rgsabound[0].cElements : 0;
    return true;
}

}  // namespace

void* CDVExternal::Answer(REFIID iid)
{
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) || IsEqualIID(iid, __uuidof(IDVExternal)))
        return static_cast<IDVExternal*>(this);
    return nullptr;
}

STDMETHODIMP CDVExternal::OpenSymbol(BSTR bstrSymbol, VARIANT_BOOL bBlock, long* lSymbolID, VARIANT_BOOL* bResult)
{
    if (!lSymbolID || !bResult)
        return E_POINTER;
    const std::int32_t id = QuillonState::Output().OpenSymbol(Name(bstrSymbol), bBlock != 0);
    *lSymbolID = id;
    *bResult = Flag(id != 0);
    return S_OK;
}

STDMETHODIMP CDVExternal::IsBlockSymbol(BSTR bstrSymbol, VARIANT_BOOL* pbResult)
{
    if (!pbResult)
        return E_POINTER;
    *pbResult = Flag(QuillonState::Output().IsBlockSymbol(Name(bstrSymbol)));
    return S_OK;
}

STDMETHODIMP CDVExternal::Flush()
{
    QuillonState::Output().Flush();
    return S_OK;
}

STDMETHODIMP CDVExternal::SetFlushTimer(long lMilliseconds)
{
    QuillonState::Output().SetFlushTimer(lMilliseconds);
    return S_OK;
}

STDMETHODIMP CDVExternal::SendData(VARIANT varData, VARIANT_BOOL* pbResult)
{
    if (!pbResult)
        return E_POINTER;
    *pbResult = 0;
    ArrayShape shape;
    std::size_t bytes = 0;
    if (!ReadShape(varData, shape) || !ArrayShapeCheck::PacketBytes(shape, bytes))
        return S_OK;
    void* data = nullptr;
    HRESULT result = SafeArrayAccessData(varData.parray, &data);
    if (FAILED(result))
        return result;
    // The array is let go before the supplier is called: a failing release reports failure
    // only for a packet the platform never saw.
    const std::int16_t answer =
        QuillonState::Output().SendData(static_cast<const std::uint8_t*>(data), bytes, [&] {
            result = SafeArrayUnaccessData(varData.parray);
            return SUCCEEDED(result);
        });
    if (FAILED(result))
        return result;
    *pbResult = static_cast<VARIANT_BOOL>(answer);
    return S_OK;
}

STDMETHODIMP CDVExternal::CloseSymbol(long lSymbolID, VARIANT_BOOL* bResult)
{
    if (!bResult)
        return E_POINTER;
    *bResult = Flag(QuillonState::Output().CloseSymbol(lSymbolID));
    return S_OK;
}
