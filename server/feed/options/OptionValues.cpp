#include "server/feed/options/OptionValues.h"

#include "server/feed/options/OptionStore.h"

#include <array>
#include <cstddef>
#include <string_view>

struct COptionValues::Slot {
    enum Kind { dword, integer, text, secret };  // dword and integer both store REG_DWORD

    const char* name;
    Kind kind;
    std::uint32_t COptionValues::*number;
    std::string COptionValues::*string;
    std::uint32_t numberDefault;
    const char* textDefault;
};

namespace {

using Slot = COptionValues::Slot;
using V = COptionValues;

constexpr Slot Dword(const char* name, std::uint32_t V::*member, std::uint32_t fallback)
{
    return {name, Slot::dword, member, nullptr, fallback, nullptr};
}

constexpr Slot Int(const char* name, std::uint32_t V::*member, std::uint32_t fallback)
{
    return {name, Slot::integer, member, nullptr, fallback, nullptr};
}

constexpr Slot Text(const char* name, std::string V::*member, const char* fallback)
{
    return {name, Slot::text, nullptr, member, 0, fallback};
}

constexpr Slot Secret(const char* name, std::string V::*member, const char* fallback)
{
    return {name, Slot::secret, nullptr, member, 0, fallback};
}

// Every option with its stored name and default. "zivedDebug" is written but never read:
// it always follows "qfdDebug".
constexpr std::array kSlots{
    Dword("showBell", &V::m_showBell, 1),
    Text("lastSymbol", &V::m_lastSymbol, "MSFT"),
    Text("defaultTimeZone", &V::m_defaultTimeZone, "Eastern Standard Time"),
    Text("defaultTimeZone1", &V::m_defaultTimeZone1, "Eastern Standard Time"),
    Dword("synchronize", &V::m_synchronize, 1),
    Dword("fnkTickBarType", &V::m_fnkTickBarType, 4),
    Int("fnkTickVol", &V::m_fnkTickVol, 2),
    Int("fnkBarFrame", &V::m_fnkBarFrame, 5),
    Int("fnkTickFrame", &V::m_fnkTickFrame, 1),
    Int("fnkDayFrame", &V::m_fnkDayFrame, 30),
    Int("fnkDataRetryCount", &V::m_fnkDataRetryCount, 3),
    Int("fnkTimerCkeckFrame", &V::m_fnkTimerCkeckFrame, 10000),
    Dword("fnkCorrectRequestZone", &V::m_fnkCorrectRequestZone, 1),
    Dword("fnkCorrectDayBarTime", &V::m_fnkCorrectDayBarTime, 0),
    Int("rejectSingleSize", &V::m_rejectSingleSize, 0),
    Dword("socketConnection", &V::m_socketConnection, 1),
    Int("clientId", &V::m_clientId, 10),
    Dword("autoLogMess", &V::m_autoLogMess, 1),
    Dword("extraSettings", &V::m_extraSettings, 0),
    Dword("sortDirection", &V::m_sortDirection, 0),
    Dword("qfdDebug", &V::m_qfdDebug, 0),
    Dword("zivedDebug", &V::m_zivedDebug, 0),
    Int("contDaysBack", &V::m_contDaysBack, 0),
    Dword("calculateTradeAs", &V::m_calculateTradeAs, 1),
    Int("port", &V::m_port, COptionValues::kDefaultPort),
    Int("login", &V::m_login, 0),
    Text("host", &V::m_host, "127.0.0.1"),
    Text("user", &V::m_user, "User"),
    Secret("pass", &V::m_pass, ""),
    Dword("useImportFilter", &V::m_useImportFilter, 0),
    Dword("reconnectAction", &V::m_reconnectAction, 0),
    Dword("buildEmail", &V::m_buildEmail, 1),
    Dword("ruvSysTrace", &V::m_ruvSysTrace, 0),
    Dword("sysLogLevel", &V::m_sysLogLevel, 0),
    Text("defaultCfg", &V::m_defaultCfg, ""),
    Dword("autoLoad", &V::m_autoLoad, 0),
    Dword("autoConnect", &V::m_autoConnect, 0),
    Dword("showWizard", &V::m_showWizard, 1),
};
static_assert(kSlots.size() == 38);

// The orders of the stored values. "defaultTimeZone" appears twice in both, as it always has.
constexpr std::array<std::string_view, 38> kLoadOrder{
    "showBell", "lastSymbol", "synchronize", "defaultTimeZone", "defaultTimeZone1", "fnkTickVol",
    "fnkDayFrame", "fnkTickFrame", "fnkBarFrame", "fnkDataRetryCount", "fnkTimerCkeckFrame",
    "fnkCorrectRequestZone", "fnkCorrectDayBarTime", "fnkTickBarType", "showWizard", "rejectSingleSize",
    "defaultTimeZone", "autoLogMess", "host", "clientId", "socketConnection", "port", "buildEmail",
    "sortDirection", "extraSettings", "defaultCfg", "autoLoad", "autoConnect", "ruvSysTrace",
    "sysLogLevel", "calculateTradeAs", "login", "user", "pass", "useImportFilter", "contDaysBack",
    "reconnectAction", "qfdDebug",
};

constexpr std::array<std::string_view, 39> kSaveOrder{
    "showBell", "lastSymbol", "synchronize", "defaultTimeZone", "defaultTimeZone1", "fnkTickVol",
    "fnkBarFrame", "fnkTickFrame", "fnkDayFrame", "fnkDataRetryCount", "fnkTimerCkeckFrame",
    "fnkCorrectRequestZone", "fnkCorrectDayBarTime", "fnkTickBarType", "showWizard", "rejectSingleSize",
    "defaultTimeZone", "autoLogMess", "host", "socketConnection", "clientId", "port", "buildEmail",
    "sortDirection", "extraSettings", "defaultCfg", "autoLoad", "autoConnect", "ruvSysTrace",
    "sysLogLevel", "calculateTradeAs", "login", "user", "pass", "useImportFilter", "contDaysBack",
    "reconnectAction", "qfdDebug", "zivedDebug",
};

constexpr std::size_t SlotIndex(std::string_view name)
{
    std::size_t i = 0;
    while (i < kSlots.size() && name != kSlots[i].name) {
        ++i;
    }
    return i;
}

template <std::size_t N>
constexpr bool AllKnown(const std::array<std::string_view, N>& order)
{
    for (std::string_view name : order) {
        if (SlotIndex(name) == kSlots.size()) {
            return false;
        }
    }
    return true;
}
static_assert(AllKnown(kLoadOrder) && AllKnown(kSaveOrder));

}  // namespace

COptionValues::COptionValues()
{
    SetDefaults();
    m_clientId = 0;
    m_socketConnection = 0;
}

void COptionValues::SetDefaults()
{
    for (const Slot& slot : kSlots) {
        if (slot.number != nullptr) {
            this->*slot.number = slot.numberDefault;
        } else {
            this->*slot.string = slot.textDefault;
        }
    }
}

bool COptionValues::Load(IOptionStore& store)
{
    bool qfdDebugStored = false;
    for (std::string_view name : kLoadOrder) {
        const bool stored = LoadSlot(store, kSlots[SlotIndex(name)]);
        if (name == "qfdDebug") {
            qfdDebugStored = stored;
        }
    }
    if (m_port == kRetiredPort) {
        m_port = kDefaultPort;
    }
    m_zivedDebug = m_qfdDebug;
    return qfdDebugStored;
}

bool COptionValues::LoadSlot(IOptionStore& store, const Slot& slot)
{
    bool stored = false;
    switch (slot.kind) {
    case Slot::dword:
    case Slot::integer:
        stored = store.ReadNumber(slot.name, this->*slot.number);
        if (!stored) {
            this->*slot.number = slot.numberDefault;
        }
        return stored;
    case Slot::text:
        stored = store.ReadText(slot.name, this->*slot.string);
        break;
    case Slot::secret:
        stored = LoadSecret(store, slot);
        break;
    }
    if (!stored) {
        this->*slot.string = slot.textDefault;
    }
    return stored;
}

// Older versions kept the password as plain text. Such a value is taken once and replaced by
// the protected form at once, so it does not stay readable in the registry.
bool COptionValues::LoadSecret(IOptionStore& store, const Slot& slot)
{
    if (store.ReadSecret(slot.name, this->*slot.string)) {
        return true;
    }
    if (!store.ReadText(slot.name, this->*slot.string)) {
        return false;
    }
    store.WriteSecret(slot.name, this->*slot.string);
    return true;
}

bool COptionValues::Save(IOptionStore& store) const
{
    bool allWritten = true;
    for (std::string_view name : kSaveOrder) {
        if (!SaveSlot(store, kSlots[SlotIndex(name)])) {
            allWritten = false;
        }
    }
    return allWritten;
}

bool COptionValues::SaveSlot(IOptionStore& store, const Slot& slot) const
{
    switch (slot.kind) {
    case Slot::dword:
        return store.WriteDword(slot.name, this->*slot.number);
    case Slot::integer:
        return store.WriteInt(slot.name, static_cast<std::int32_t>(this->*slot.number));
    case Slot::text:
        return store.WriteText(slot.name, this->*slot.string);
    case Slot::secret:
        return store.WriteSecret(slot.name, this->*slot.string);
    }
    return false;
}
