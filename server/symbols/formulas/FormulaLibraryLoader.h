#pragma once

#include <memory>
#include <string>

// Loads one library by its full path and finds its entry points: LoadLibraryEx in the
// Windows builds, a stand-in in the portable build and in tests.
class IFormulaLibraryLoader {
public:
    using EntryPoint = void (*)();

    virtual ~IFormulaLibraryLoader() = default;

    // True when the library at `path` is loaded.
    virtual bool Load(const std::string& path) = 0;
    // The exported function, or null when it or the library is missing.
    virtual EntryPoint GetEntryPoint(const char* name) const = 0;
    virtual void Unload() = 0;
};

// The loader of this build (Win32FormulaLibraryLoader.cpp or NativeFormulaLibraryLoader.cpp).
std::unique_ptr<IFormulaLibraryLoader> CreateFormulaLibraryLoader();
