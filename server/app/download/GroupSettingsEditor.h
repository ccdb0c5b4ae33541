#pragma once

#include "server/app/commands/CommandDialogs.h"
#include "server/app/commands/GroupOperations.h"
#include "server/symbols/config/DataDll.h"

#include <vector>

class CWnd;

// The group operations' settings dialog of one kind: "Data" (200) for the recalculation,
// "Connection" (201) for the reconnection.
class CGroupSettingsEditor : public IGroupSettingsDialog {
public:
    CGroupSettingsEditor(CWnd* parent, CGroupOperations::EKind kind, std::vector<CDataDll> filterLibraries)
        : m_parent(parent), m_kind(kind), m_filterLibraries(std::move(filterLibraries))
    {
    }
    bool Edit(CSymbolConfig& settings) override;

private:
    CWnd* m_parent;
    CGroupOperations::EKind m_kind;
    std::vector<CDataDll> m_filterLibraries;
};
