#include "server/symbols/formulas/FormulaDll.h"

#include "framework/afx/MessageBox.h"
#include "server/feed/logging/LogTrace.h"
#include "server/symbols/formulas/FormulaLibrary.h"
#include "server/symbols/formulas/FormulaTraceText.h"

#include <cstdio>
#include <vector>

namespace {

template <class Fn>
Fn Resolve(const char* name)
{
    return reinterpret_cast<Fn>(CFormulaLibrary::Instance().GetEntryPoint(name));
}

}  // namespace

int LoadFormulaDll()
{
    CFormulaLibrary::Instance().Load();
    return 1;
}

bool UnloadFormulaDll()
{
    return CFormulaLibrary::Instance().Unload();
}

CFormulaDll::CFormulaDll(bool& ok) : instanceName("0x" + FormulaHex(static_cast<const void*>(this)))
{
    ok = true;
    CFormulaLibrary& library = CFormulaLibrary::Instance();
    if (!library.IsLoaded()) {
        LoadFormulaDll();
    }
    library.AddBinding();
    pfnCreateObject = Resolve<PFNCREATEOBJECT>("createobject");
    pfnExecute = Resolve<PFNEXECUTE>("execute");
    pfnDeleteObject = Resolve<PFNDELETEOBJECT>("deleteobject");
    pfnGetLastError = Resolve<PFNGETLASTERROR>("getlasterror");
    if (pfnCreateObject == nullptr || pfnDeleteObject == nullptr) {
        AfxMessageBox("Unable to load functions!");
        ok = false;
    }
}

CFormulaDll::~CFormulaDll()
{
    if (pfnDeleteObject != nullptr) {
        for (const std::int32_t handle : handles) {
            pfnDeleteObject(handle);
        }
    }
    handles.clear();
    if (CFormulaLibrary::Instance().ReleaseBinding() == 0) {
        UnloadFormulaDll();
    }
}

bool CFormulaDll::HasAllEntryPoints() const
{
    return pfnCreateObject != nullptr && pfnExecute != nullptr && pfnDeleteObject != nullptr &&
           pfnGetLastError != nullptr;
}

std::string CFormulaDll::ReadLastError(std::int32_t handle) const
{
    std::vector<char> buffer(kFormulaErrorBufferSize, '\0');
    pfnGetLastError(handle, buffer.data(), kFormulaErrorBufferSize);
    // The library terminates the text; a faulty one must still not make us read past it.
    buffer.back() = '\0';
    return buffer.data();
}

void CFormulaDll::Trace(const char* method, const std::string& message) const
{
    const std::string className = "CFormulaDll:" + instanceName;
    LogTrace(className.c_str(), method, message.c_str());
}

bool CFormulaDll::SetFormula(std::int32_t& handle, const char* text, std::string& errors, PFNFORMULAPRICE callback)
{
    Trace("SetFormula", std::string(text != nullptr ? text : "") + " Callback: 0x" + FormulaFunctionHex(callback));
    if (!HasAllEntryPoints()) {
        return false;
    }
    if (pfnCreateObject(&handle, text, callback) != 0) {
        errors = ReadLastError(handle);
        Trace("SetFormula", "CreateObject called, returned handle: 0x" + FormulaHex(handle) + " Eerros received " + errors);
        return false;
    }
    handles.insert(handle);
    Trace("SetFormula", "CreateObject called, returned handle: 0x" + FormulaHex(handle) + " No erros received");
    return true;
}

bool CFormulaDll::Execute(std::int32_t handle, double& result, std::string& errors, std::int32_t userValue)
{
    const std::string call = "handle: 0x" + FormulaHex(handle) + " userValue: 0x" + FormulaHex(userValue);
    Trace("Execute", "Handle: 0x" + FormulaHex(handle) + " userValue: 0x" + FormulaHex(userValue));
    if (!HasAllEntryPoints()) {
        return false;
    }
    const bool failed = pfnExecute(handle, &result, userValue) != 0;
    char printed[64];
    std::snprintf(printed, sizeof printed, "%.5f", result);
    if (failed) {
        errors = ReadLastError(handle);
        Trace("Execute", "Execute called. " + call + " result: " + printed + " Errors received" + errors);
        return false;
    }
    Trace("Execute", "Execute called. " + call + " result: " + printed + " No errors received");
    return true;
}

bool CFormulaDll::ClearFormula(std::int32_t handle, std::string& errors)
{
    Trace("ClearFormula", "Handle: 0x" + FormulaHex(handle));
    if (!HasAllEntryPoints()) {
        return false;
    }
    if (pfnDeleteObject(handle) != 0) {
        errors = ReadLastError(handle);
        Trace("ClearFormula", "DeleteObject called. handle: 0x" + FormulaHex(handle) + " Errors received " + errors);
        return false;
    }
    handles.erase(handle);
    Trace("ClearFormula", "DeleteObject called. handle: 0x" + FormulaHex(handle) + " No errors received");
    return true;
}
