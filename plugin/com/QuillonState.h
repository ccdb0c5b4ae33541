// What the plug-in holds for the whole process: the module, the direct-output state that
// every DVExternal object shares, and the platform's factory and supplier.
#pragma once

#include "plugin/com/CSupplierData.h"
#include "plugin/com/ServerModule.h"
#include "plugin/symbols/DirectOutput.h"

namespace QuillonState {

CServerModule& Module();
CDirectOutput& Output();

void SetFactory(SupplierFactory factory);
// Asks the platform's factory for its supplier under `name` and hands it to the
// direct-output state; without a factory, or when it gives none, nothing changes.
void FetchSupplier(const char* name, void* notify);

}  // namespace QuillonState
