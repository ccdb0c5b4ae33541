#include "loader/export/ComDirectOutputClient.h"

#include "plugin/com/IDVExternal.h"

#include <cstring>

namespace {

// A symbol name as the object takes it; null when it cannot be converted or allocated.
class CSymbolText {
public:
    explicit CSymbolText(const std::string& text)
    {
        const int length = ::MultiByteToWideChar(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0);
        if (length < 0 || (length == 0 && !text.empty())) {
            return;
        }
        m_text = ::SysAllocStringLen(nullptr, static_cast<UINT>(length));
        if (m_text != nullptr && length > 0) {
            ::MultiByteToWideChar(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()), m_text, length);
        }
    }
    ~CSymbolText() { ::SysFreeString(m_text); }
    CSymbolText(const CSymbolText&) = delete;
    CSymbolText& operator=(const CSymbolText&) = delete;

    BSTR Get() const { return m_text; }

private:
    BSTR m_text = nullptr;
};

}  // namespace

CComDirectOutputClient::~CComDirectOutputClient()
{
    Release();
}

std::int32_t CComDirectOutputClient::Create()
{
    if (m_object != nullptr) {
        return S_OK;
    }
    return ::CoCreateInstance(DVExternalIds::Clsid, nullptr, CLSCTX_LOCAL_SERVER, __uuidof(IDVExternal),
                              reinterpret_cast<void**>(&m_object));
}

void CComDirectOutputClient::Release()
{
    if (m_object != nullptr) {
        m_object->Release();
        m_object = nullptr;
    }
}

std::int32_t CComDirectOutputClient::IsBlockSymbol(const std::string& symbol, bool& blocked)
{
    if (m_object == nullptr) {
        return E_POINTER;
    }
    CSymbolText text(symbol);
    if (text.Get() == nullptr) {
        return E_OUTOFMEMORY;
    }
    VARIANT_BOOL answer = VARIANT_FALSE;
    const HRESULT result = m_object->IsBlockSymbol(text.Get(), &answer);
    blocked = answer != VARIANT_FALSE;
    return result;
}

std::int32_t CComDirectOutputClient::OpenSymbol(const std::string& symbol, std::int32_t& id, bool& opened)
{
    if (m_object == nullptr) {
        return E_POINTER;
    }
    CSymbolText text(symbol);
    if (text.Get() == nullptr) {
        return E_OUTOFMEMORY;
    }
    long symbolId = 0;
    VARIANT_BOOL answer = VARIANT_FALSE;
    const HRESULT result = m_object->OpenSymbol(text.Get(), VARIANT_FALSE, &symbolId, &answer);
    id = static_cast<std::int32_t>(symbolId);
    opened = answer != VARIANT_FALSE;
    return result;
}

// The packet goes as an array of 16-bit integers with one element per packet byte, the form
// the platform's plug-in has always been given; the packet fills its first half.
std::int32_t CComDirectOutputClient::SendData(const std::vector<std::uint8_t>& packet, bool& accepted)
{
    if (m_object == nullptr) {
        return E_POINTER;
    }
    accepted = false;
    SAFEARRAY* array = ::SafeArrayCreateVector(VT_I2, 0, static_cast<ULONG>(packet.size()));
    if (array == nullptr) {
        return E_OUTOFMEMORY;
    }
    void* data = nullptr;
    HRESULT result = ::SafeArrayAccessData(array, &data);
    if (SUCCEEDED(result)) {
        std::memset(data, 0, packet.size() * sizeof(SHORT));
        std::memcpy(data, packet.data(), packet.size());
        result = ::SafeArrayUnaccessData(array);
    }
    VARIANT value;
    ::VariantInit(&value);
    value.vt = VT_ARRAY | VT_I2;
    value.parray = array;
    if (SUCCEEDED(result)) {
        VARIANT_BOOL answer = VARIANT_FALSE;
        result = m_object->SendData(value, &answer);
        accepted = answer != VARIANT_FALSE;
    }
    ::VariantClear(&value);
    return result;
}

std::int32_t CComDirectOutputClient::CloseSymbol(std::int32_t id, bool& closed)
{
    if (m_object == nullptr) {
        return E_POINTER;
    }
    VARIANT_BOOL answer = VARIANT_FALSE;
    const HRESULT result = m_object->CloseSymbol(id, &answer);
    closed = answer != VARIANT_FALSE;
    return result;
}

void CComDirectOutputClient::Sleep(unsigned milliseconds)
{
    ::Sleep(milliseconds);
}
