// The type library embedded in this module as resource TYPELIB 1: type information for
// IDispatch, and its registration. Wine's marshaller looks a library up under locale 0,
// so registration writes that locale beside the library's own.
#pragma once

#include <windows.h>
#include <oaidl.h>

namespace TypeLibrary {

// Where the library is read from: the module whose resources hold it.
void SetModule(HINSTANCE module);

// The type information of one interface of the library (a new reference).
HRESULT ModuleTypeInfo(REFIID iid, ITypeInfo** info);

// RegisterTypeLib for the module's library, plus its locale-0 entry.
HRESULT Register();
// Removes both registrations; a library that was not registered counts as removed.
HRESULT Unregister();

}  // namespace TypeLibrary
