// The COM class DVExternal: its methods only translate between COM types and the
// process-wide direct-output state, which every object of the process shares.
#pragma once

#include "framework/com/DispatchImpl.h"
#include "plugin/com/IDVExternal.h"

class CDVExternal : public CDispatchImpl<IDVExternal> {
public:
    virtual ~CDVExternal() = default;
    void* Answer(REFIID iid);

    STDMETHODIMP OpenSymbol(BSTR bstrSymbol, VARIANT_BOOL bBlock, long* lSymbolID, VARIANT_BOOL* bResult) override;
    STDMETHODIMP IsBlockSymbol(BSTR bstrSymbol, VARIANT_BOOL* pbResult) override;
    STDMETHODIMP Flush() override;
    STDMETHODIMP SetFlushTimer(long lMilliseconds) override;
    STDMETHODIMP SendData(VARIANT varData, VARIANT_BOOL* pbResult) override;
    STDMETHODIMP CloseSymbol(long lSymbolID, VARIANT_BOOL* bResult) override;
};
