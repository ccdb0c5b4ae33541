#include "server/symbols/formulas/tests/FakeFormulaLibrary.h"

#include "server/symbols/formulas/FormulaEntryPoints.h"

#include <cstring>

namespace {

CFakeFormulaLibrary* g_active = nullptr;

std::int32_t FORMULA_STDCALL FakeCreateObject(std::int32_t* handle, const char* text, PFNFORMULAPRICE callback)
{
    return g_active->calc.CreateObject(handle, text, callback);
}

std::int32_t FORMULA_STDCALL FakeExecute(std::int32_t handle, double* result, std::int32_t userValue)
{
    return g_active->calc.Execute(handle, result, userValue);
}

std::int32_t FORMULA_STDCALL FakeDeleteObject(std::int32_t handle)
{
    return g_active->calc.DeleteObject(handle);
}

std::int32_t FORMULA_STDCALL FakeGetLastError(std::int32_t handle, char* buffer, std::int32_t size)
{
    return g_active->calc.GetLastError(handle, buffer, size);
}

template <class Fn>
IFormulaLibraryLoader::EntryPoint AsEntryPoint(Fn function)
{
    return reinterpret_cast<IFormulaLibraryLoader::EntryPoint>(function);
}

}  // namespace

CFakeFormulaLibrary::~CFakeFormulaLibrary()
{
    if (g_active == this) {
        g_active = nullptr;
    }
}

bool CFakeFormulaLibrary::Load(const std::string& path)
{
    ++loads;
    lastPath = path;
    m_loaded = true;
    g_active = this;
    return true;
}

IFormulaLibraryLoader::EntryPoint CFakeFormulaLibrary::GetEntryPoint(const char* name) const
{
    if (!m_loaded || missing.count(name) != 0) {
        return nullptr;
    }
    if (std::strcmp(name, "createobject") == 0) {
        return AsEntryPoint(&FakeCreateObject);
    }
    if (std::strcmp(name, "execute") == 0) {
        return AsEntryPoint(&FakeExecute);
    }
    if (std::strcmp(name, "deleteobject") == 0) {
        return AsEntryPoint(&FakeDeleteObject);
    }
    if (std::strcmp(name, "getlasterror") == 0) {
        return AsEntryPoint(&FakeGetLastError);
    }
    return nullptr;
}

void CFakeFormulaLibrary::Unload()
{
    ++unloads;
    m_loaded = false;
}
