#pragma once

#include <windows.h>

// A library of the system folder, loaded by its full path so that a copy of the same name
// elsewhere on the search path is never taken. Freed with the object.
class CSystemLibrary {
public:
    explicit CSystemLibrary(const char* fileName);
    ~CSystemLibrary();

    CSystemLibrary(const CSystemLibrary&) = delete;
    CSystemLibrary& operator=(const CSystemLibrary&) = delete;

    bool IsLoaded() const { return m_module != nullptr; }

    // The exported function, or null when the library or the function is missing.
    template <class Fn>
    Fn Get(const char* name) const
    {
        return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetAddress(name)));
    }

private:
    FARPROC GetAddress(const char* name) const;

    HMODULE m_module = nullptr;
};
