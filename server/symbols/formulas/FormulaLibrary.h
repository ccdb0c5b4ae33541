#pragma once

#include "server/symbols/formulas/FormulaLibraryLoader.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

// The formula library as the process shares it: loaded by the first CFormulaDll while none
// is loaded, freed when the last one is destroyed. It is only ever loaded by an absolute
// path inside the install folder, never from the current folder.
class CFormulaLibrary {
public:
    static constexpr const char* kFileName = "ZorvCalc.dll";

    // The folder the library is loaded from; nothing when there is none.
    using FolderSource = std::function<std::optional<std::string>()>;

    static CFormulaLibrary& Instance();

    // Replaces the loader and the folder source (tests; the defaults are this build's loader
    // and ChooseFormulaLibraryFolder over the registry, the start-path variable and the
    // program's folder). Unloads a loaded library first.
    void Configure(std::shared_ptr<IFormulaLibraryLoader> loader, FolderSource folder);

    // The folder, a backslash unless it ends in one, then kFileName; nothing when the folder
    // is missing or not absolute.
    static std::optional<std::string> BuildLibraryPath(const std::optional<std::string>& folder);
    // The first candidate that is an absolute Windows path ("C:\..." or "\\server\share");
    // the current folder is never a candidate.
    static std::optional<std::string> ChooseFormulaLibraryFolder(const std::optional<std::string>& installPathValue,
                                                                  const std::optional<std::string>& startPathVariable,
                                                                  const std::optional<std::string>& programFolder);
    static bool IsAbsolutePath(const std::string& path);

    // Loads the library unless it is loaded; true when it is loaded afterwards.
    bool Load();
    // Frees a loaded library; true when one was loaded.
    bool Unload();
    bool IsLoaded() const;
    IFormulaLibraryLoader::EntryPoint GetEntryPoint(const char* name) const;

    // The living CFormulaDll objects.
    int AddBinding() { return ++m_bindings; }
    int ReleaseBinding() { return --m_bindings; }
    int GetBindingCount() const { return m_bindings.load(); }

private:
    CFormulaLibrary();

    mutable std::mutex m_mutex;
    std::shared_ptr<IFormulaLibraryLoader> m_loader;
    FolderSource m_folder;
    bool m_loaded = false;
    std::atomic<int> m_bindings{0};
};
