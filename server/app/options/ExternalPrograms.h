#pragma once

#include "server/app/options/ProgramsStore.h"
#include "server/app/startup/ProcessesToRun.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The programs of the "External programs" page, each bound to its registry entry, and what
// the page's Add, Edit and Delete do to them, without the page's window. Each entry writes
// its values back when it is destroyed, at the latest with this object.
class CExternalPrograms {
public:
    // What the program dialog edits.
    struct SValues {
        std::string name;
        std::string path;
        std::uint32_t allowMultiplyInstances = 0;
        std::uint32_t waitForStart = 0;
        std::uint32_t pause = SProcessesToRun::kDefaultPause;
    };
    // One row of the page's list: the name and the program file's name.
    struct SRow {
        std::string name;
        std::string module;
    };

    // Longest key name the registry takes.
    static constexpr std::size_t kMaxNameLength = 255;

    // Reads every program listed in the registry.
    explicit CExternalPrograms(IProgramsStore& store);

    std::size_t Count() const { return m_programs.size(); }
    SValues ValuesOf(std::size_t index) const;
    std::vector<SRow> Rows() const;

    // A new program; refused with a message when its name cannot be its own registry key
    // (see CheckName). True when added.
    bool AddProgram(const SValues& values);
    // New values for a listed program; its name stays, since it names the registry key.
    void EditProgram(std::size_t index, const SValues& values);
    // Asks "Do you want to delete <name> from list?"; on Yes removes the program and its
    // registry entry. True when it was removed.
    bool DeleteProgram(std::size_t index);

    // Empty when `name` can name a new program: one registry key name (not empty, no
    // backslash, no control character, at most kMaxNameLength characters) that no listed
    // program has, compared without case as the registry compares key names. Otherwise the
    // message that says why not.
    std::string CheckName(const std::string& name) const;
    // The path after its last backslash; the whole path when there is no backslash or
    // nothing follows it.
    static std::string ModuleText(const std::string& path);

private:
    IProgramsStore& m_store;
    std::vector<std::unique_ptr<SProcessesToRun>> m_programs;
};
