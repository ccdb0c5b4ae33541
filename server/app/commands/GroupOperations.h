#pragma once

#include <cstdint>
#include <vector>

class CQuoriantRTDoc;
class CSymbolConfig;
class IGroupSettingsDialog;
class ISymbolChooser;

// The group operations: one set of settings copied into several symbols at once. The user
// picks the symbols, then edits the settings; only the listed fields of each picked symbol
// change (its price factors, names and contract stay).
class CGroupOperations {
public:
    enum EKind {
        recalculation,  // 32811 "Set data recalculation information"
        reconnection,   // 32812 "Set reconnection information"
    };

    CGroupOperations(CQuoriantRTDoc& document, ISymbolChooser& chooser, IGroupSettingsDialog& settings)
        : m_document(document), m_chooser(chooser), m_settings(settings)
    {
    }

    void Run(EKind kind);

    // The fields each operation copies.
    static void CopyRecalculation(const CSymbolConfig& from, CSymbolConfig& to);
    static void CopyReconnection(const CSymbolConfig& from, CSymbolConfig& to);

private:
    // True when any symbol changed.
    bool Apply(EKind kind, const CSymbolConfig& settings, const std::vector<std::uint32_t>& positions);

    CQuoriantRTDoc& m_document;
    ISymbolChooser& m_chooser;
    IGroupSettingsDialog& m_settings;
};
