#pragma once

#include <cstdint>
#include <string>

class IOptionStore;

// The product's registry key under HKEY_CURRENT_USER; the options live in its "\Options"
// key, other parts keep their own keys beside it.
inline constexpr char kRegistryBaseKey[] = "Software\\Kestrane Software\\Quoriant RT\\3.2\\TWS";
inline constexpr char kOptionsSubKey[] = "\\Options";

// Every scalar option of the server and the loader, one member per stored value (named after
// it), with the rules for reading and writing them through an option store.
class COptionValues {
public:
    // The stored "port" 1950 is never a port to use; it reads as the default.
    static constexpr std::uint32_t kRetiredPort = 1950;
    static constexpr std::uint32_t kDefaultPort = 7496;

    // Every option at its default, except that "clientId" and "socketConnection" start at 0:
    // an owner whose options key cannot be opened keeps these values.
    COptionValues();
    virtual ~COptionValues() = default;

    // Reads every option; a value the store does not have takes its default. A plain
    // "pass" left by an older version is rewritten protected at once. Returns whether
    // "qfdDebug" was stored.
    bool Load(IOptionStore& store);
    // Writes every option, going on past a failed write; true only when every write worked.
    bool Save(IOptionStore& store) const;

    std::uint32_t m_showBell;
    std::string m_lastSymbol;
    std::string m_defaultTimeZone;
    std::string m_defaultTimeZone1;
    std::uint32_t m_synchronize;
    std::uint32_t m_fnkTickBarType;
    std::uint32_t m_fnkTickVol;
    std::uint32_t m_fnkBarFrame;
    std::uint32_t m_fnkTickFrame;
    std::uint32_t m_fnkDayFrame;
    std::uint32_t m_fnkDataRetryCount;
    std::uint32_t m_fnkTimerCkeckFrame;
    std::uint32_t m_fnkCorrectRequestZone;
    std::uint32_t m_fnkCorrectDayBarTime;
    std::uint32_t m_rejectSingleSize;
    std::uint32_t m_socketConnection;
    std::uint32_t m_clientId;
    std::uint32_t m_autoLogMess;
    std::uint32_t m_extraSettings;
    std::uint32_t m_sortDirection;
    std::uint32_t m_qfdDebug;
    std::uint32_t m_zivedDebug;  // has no stored value of its own: reads as "qfdDebug"
    std::uint32_t m_contDaysBack;
    std::uint32_t m_calculateTradeAs;
    std::uint32_t m_port;
    std::uint32_t m_login;
    std::string m_host;
    std::string m_user;
    std::string m_pass;  // a password: stored protected, never traced
    std::uint32_t m_useImportFilter;
    std::uint32_t m_reconnectAction;
    std::uint32_t m_buildEmail;
    std::uint32_t m_ruvSysTrace;
    std::uint32_t m_sysLogLevel;
    std::string m_defaultCfg;
    std::uint32_t m_autoLoad;
    std::uint32_t m_autoConnect;
    std::uint32_t m_showWizard;

    struct Slot;  // one stored option; the table of them is in OptionValues.cpp

private:
    void SetDefaults();
    bool LoadSlot(IOptionStore& store, const Slot& slot);
    bool LoadSecret(IOptionStore& store, const Slot& slot);
    bool SaveSlot(IOptionStore& store, const Slot& slot) const;
};
