#include "framework/com/RegistryScript.h"

namespace {

std::vector<std::string> SplitTabs(const std::string& line)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos)
            return fields;
        start = tab + 1;
    }
}

bool ParseAction(const std::string& word, RegistryScript::Action& action)
{
    static const std::map<std::string, RegistryScript::Action> actions{
        {"replace", RegistryScript::Action::Replace},
        {"remove", RegistryScript::Action::Remove},
        {"keep", RegistryScript::Action::Keep},
        {"set", RegistryScript::Action::Set}};
    auto found = actions.find(word);
    if (found == actions.end())
        return false;
    action = found->second;
    return true;
}

bool Substitute(const std::string& data, const std::map<std::string, std::string>& replacements,
                std::string& out)
{
    out.clear();
    std::size_t at = 0;
    for (;;) {
        const std::size_t open = data.find('%', at);
        if (open == std::string::npos) {
            out += data.substr(at);
            return true;
        }
        const std::size_t close = data.find('%', open + 1);
        if (close == std::string::npos)
            return false;
        auto found = replacements.find(data.substr(open + 1, close - open - 1));
        if (found == replacements.end())
            return false;
        out += data.substr(at, open - at) + found->second;
        at = close + 1;
    }
}

}  // namespace

bool RegistryScript::Parse(const std::string& text, const std::map<std::string, std::string>& replacements,
                           std::vector<Entry>& entries, std::string& error)
{
    std::vector<Entry> parsed;
    std::size_t start = 0;
    for (int number = 1; start < text.size(); ++number) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        const std::vector<std::string> fields = SplitTabs(line);
        Entry entry;
        if (fields.size() < 3 || fields.size() > 4 || !ParseAction(fields[0], entry.action) || fields[1].empty() ||
            fields[1].front() == '\\' || fields[1].back() == '\\') {
            error = "line " + std::to_string(number) + ": not action, key, value name [, data]";
            return false;
        }
        entry.key = fields[1];
        entry.valueName = fields[2] == "@" ? std::string() : fields[2];
        entry.hasValue = fields.size() == 4;
        if (entry.hasValue && !Substitute(fields[3], replacements, entry.data)) {
            error = "line " + std::to_string(number) + ": unknown replacement in '" + fields[3] + "'";
            return false;
        }
        parsed.push_back(entry);
    }
    entries = parsed;
    return true;
}
