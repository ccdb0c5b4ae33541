#pragma once

#include "server/feed/options/BFRegistry.h"
#include "server/feed/options/OptionValues.h"

// The in-memory copy of every option under HKEY_CURRENT_USER\<kRegistryBaseKey>\Options.
// Each owner builds its own; two instances see each other's changes only after LoadOptions.
class CRegistryOptionsSet : public COptionValues {
public:
    // Opens (or creates) the options key and reads every value; when the key cannot be
    // opened, keeps the construction values of COptionValues.
    CRegistryOptionsSet();
    ~CRegistryOptionsSet() override;

    CRegistryOptionsSet(const CRegistryOptionsSet&) = delete;
    CRegistryOptionsSet& operator=(const CRegistryOptionsSet&) = delete;

    // Opens <baseKey>\Options under HKEY_CURRENT_USER for reading and writing, creating it
    // when needed. TRUE when the key is open.
    BOOL OpenOptionsKey(const char* baseKey);
    // Reads every option again; TRUE when "qfdDebug" was stored. Without an open options key
    // nothing is read and the values stay as they are.
    BOOL LoadOptions();
    // Writes every option; TRUE only when every write worked (the wrapper keeps the error of
    // the last write). Without an open options key nothing is written.
    BOOL SaveOptions();

    CBFRegistry& GetRegistry() { return m_registry; }

private:
    CBFRegistry m_registry;
    // The wrapper starts on HKEY_LOCAL_MACHINE itself; its values are never options.
    bool m_optionsKeyOpen = false;
};
