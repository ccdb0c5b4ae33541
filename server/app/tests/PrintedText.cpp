#include "server/app/tests/PrintedText.h"

#include <cctype>
#include <map>
#include <sstream>

namespace zorv_driver {

namespace {

char GlyphCharacter(const std::string& name)
{
    static const std::map<std::string, char> names = {
        {"space", ' '},     {"period", '.'},     {"comma", ','},      {"colon", ':'},      {"semicolon", ';'},
        {"slash", '/'},     {"hyphen", '-'},     {"minus", '-'},      {"underscore", '_'}, {"parenleft", '('},
        {"parenright", ')'}, {"plus", '+'},      {"asterisk", '*'},   {"equal", '='},      {"ampersand", '&'},
        {"percent", '%'},   {"quotesingle", '\''}, {"quotedbl", '"'}, {"exclam", '!'},     {"question", '?'},
        {"zero", '0'},      {"one", '1'},        {"two", '2'},        {"three", '3'},      {"four", '4'},
        {"five", '5'},      {"six", '6'},        {"seven", '7'},      {"eight", '8'},      {"nine", '9'},
    };
    if (name.size() == 1 && std::isalpha(static_cast<unsigned char>(name[0]))) {
        return name[0];
    }
    const auto found = names.find(name);
    return found != names.end() ? found->second : '?';
}

// A PostScript string's characters: the text between the parentheses with its escapes undone.
std::string StringText(const std::string& line, size_t open)
{
    std::string text;
    for (size_t i = open + 1; i < line.size() && line[i] != ')'; ++i) {
        if (line[i] == '\\' && i + 1 < line.size()) {
            ++i;
        }
        text += line[i];
    }
    return text;
}

}  // namespace

std::vector<std::string> PrintedPages(const std::string& postscript)
{
    std::vector<std::string> pages;
    std::istringstream lines(postscript);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.rfind("%%Page:", 0) == 0) {
            pages.emplace_back();
            continue;
        }
        if (pages.empty()) {
            continue;
        }
        const size_t glyph = line.find(" glyphshow");
        if (!line.empty() && line[0] == '/' && glyph != std::string::npos) {
            pages.back() += GlyphCharacter(line.substr(1, glyph - 1));
        } else if (line.size() > 6 && line.compare(line.size() - 5, 5, " show") == 0 && line[0] == '(') {
            pages.back() += StringText(line, 0);
        }
    }
    return pages;
}

}  // namespace zorv_driver
