// The C++ side of IDVExternal (Quillon.idl): for the plug-in, which implements it, and for
// its clients. Methods in the order of the interface's table after IDispatch's seven.
#pragma once

#include <windows.h>
#include <oaidl.h>

// {36B8C83F-1381-4C76-9E69-818E639A90FB}
struct IDVExternal;

struct IDVExternal : public IDispatch {
    virtual HRESULT STDMETHODCALLTYPE OpenSymbol(BSTR bstrSymbol, VARIANT_BOOL bBlock, long* lSymbolID,
                                                 VARIANT_BOOL* bResult) = 0;
    virtual HRESULT STDMETHODCALLTYPE IsBlockSymbol(BSTR bstrSymbol, VARIANT_BOOL* pbResult) = 0;
    virtual HRESULT STDMETHODCALLTYPE Flush() = 0;
    virtual HRESULT STDMETHODCALLTYPE SetFlushTimer(long lMilliseconds) = 0;
    virtual HRESULT STDMETHODCALLTYPE SendData(VARIANT varData, VARIANT_BOOL* pbResult) = 0;
    virtual HRESULT STDMETHODCALLTYPE CloseSymbol(long lSymbolID, VARIANT_BOOL* bResult) = 0;
};

__CRT_UUID_DECL(IDVExternal, 0x36B8C83F, 0x1381, 0x4C76, 0x9E, 0x69, 0x81, 0x8E, 0x63, 0x9A, 0x90, 0xFB)

namespace DVExternalIds {

// class DVExternal
constexpr CLSID Clsid = {0x35E77C49, 0x5745, 0x49B8, {0xA3, 0x39, 0x85, 0x1D, 0xFC, 0xF2, 0xE5, 0xE8}};
// type library DVEXTERNALLib
constexpr GUID Libid = {0xE4469E0F, 0xBD7F, 0x4A4E, {0x96, 0xB5, 0xCD, 0x46, 0x41, 0x7C, 0x82, 0x98}};

}  // namespace DVExternalIds
