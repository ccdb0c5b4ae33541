#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The orders of one hand-over that fnk.exe did not take, each with its reason, told to the user
// in one message: a message per order would keep the user clicking through hundreds. Orders of
// one reason share a line; long lists, many reasons and long names are cut.
class CHandOverReport {
public:
    static constexpr const char* kLead = "Fennick did not take these download orders:";
    // Symbols named on one line; more are counted.
    static constexpr std::size_t kMaxNamedSymbols = 20;
    // Lines of reasons; orders of further reasons are counted.
    static constexpr std::size_t kMaxReasons = 8;
    // A symbol's name is cut to this many characters.
    static constexpr std::size_t kMaxNameLength = 40;

    void Add(const std::string& symbol, const std::string& reason);
    bool IsEmpty() const { return m_count == 0; }
    std::size_t Count() const { return m_count; }
    // Empty when nothing was refused.
    std::string Text() const;

private:
    struct Group {
        std::string reason;
        std::vector<std::string> symbols;
        std::size_t count = 0;
    };

    static std::string Line(const Group& group);

    std::vector<Group> m_groups;
    std::size_t m_count = 0;
};
