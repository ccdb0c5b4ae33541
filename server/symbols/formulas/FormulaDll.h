#pragma once

#include "server/symbols/formulas/FormulaEntryPoints.h"

#include <cstdint>
#include <set>
#include <string>

// Loads the shared formula library unless it is loaded (CFormulaLibrary); always 1.
int LoadFormulaDll();
// Frees the shared formula library; true when it was loaded.
bool UnloadFormulaDll();

// One binding to the formula library "ZorvCalc.dll": the library's objects it created and
// has not yet deleted. The library itself is loaded by the first binding and freed with the
// last. Every call is traced.
class CFormulaDll {
public:
    // ok is false when "createobject" or "deleteobject" cannot be found (also when the library
    // could not be loaded); the user is told "Unable to load functions!".
    explicit CFormulaDll(bool& ok);
    // Deletes every object still held and releases the library with the last binding.
    virtual ~CFormulaDll();

    CFormulaDll(const CFormulaDll&) = delete;
    CFormulaDll& operator=(const CFormulaDll&) = delete;

    // Compiles `text`; false, with the library's error text in `errors`, when it refuses it
    // or an entry point is missing.
    bool SetFormula(std::int32_t& handle, const char* text, std::string& errors, PFNFORMULAPRICE callback);
    // Evaluates the object; `userValue` reaches every callback the library makes.
    bool Execute(std::int32_t handle, double& result, std::string& errors, std::int32_t userValue);
    // Deletes the object.
    bool ClearFormula(std::int32_t handle, std::string& errors);

    const std::string& GetInstanceName() const { return instanceName; }
    std::size_t GetHandleCount() const { return handles.size(); }

private:
    bool HasAllEntryPoints() const;
    std::string ReadLastError(std::int32_t handle) const;
    void Trace(const char* method, const std::string& message) const;

    std::string instanceName;
    PFNCREATEOBJECT pfnCreateObject = nullptr;
    PFNEXECUTE pfnExecute = nullptr;
    PFNDELETEOBJECT pfnDeleteObject = nullptr;
    PFNGETLASTERROR pfnGetLastError = nullptr;
    std::set<std::int32_t> handles;
};
