#pragma once

#include <cstdint>
#include <string>

class CArchive;

// One of the trading platform's symbol categories, from the shipped table "zorv\zorv.cdb":
// the import dialogs show the name for the platform's category number.
class CSymbolCategory {
public:
    CSymbolCategory();
    CSymbolCategory(const CSymbolCategory& other) = default;
    CSymbolCategory(CSymbolCategory&& other) noexcept = default;
    // Takes spare text, id and name; the file name stays.
    CSymbolCategory& operator=(const CSymbolCategory& other);
    CSymbolCategory& operator=(CSymbolCategory&& other) noexcept = default;
    virtual ~CSymbolCategory() = default;

    // spare text, id, name; the record has no version.
    void Serialize(CArchive& ar);

    std::string fileName;
    std::uint32_t id = 0;
    std::string name;
    std::string spareText;
};
