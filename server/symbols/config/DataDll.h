#pragma once

#include <cstdint>
#include <string>

class CArchive;

// Entry point "DoFilter" of a data-filter library: takes the filter record, returns 0 to drop
// the update and anything else to keep it. C calling convention on every build.
typedef std::int32_t (*PFNDOFILTER)(void* filterRecord);

// One data-filter library: the user picks it by path; the handles are filled only while the
// library is loaded and are never stored.
class CDataDll {
public:
    CDataDll() = default;
    CDataDll(const CDataDll&) = default;
    CDataDll(CDataDll&&) noexcept = default;
    CDataDll& operator=(const CDataDll&) = default;
    CDataDll& operator=(CDataDll&&) noexcept = default;
    virtual ~CDataDll() = default;

    // name then path, both directions.
    void Serialize(CArchive& ar);

    PFNDOFILTER pfnDoFilter = nullptr;
    std::string name;
    std::string path;
    void* hModule = nullptr;  // the module handle; kept opaque so this class stays portable
};
