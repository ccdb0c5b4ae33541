#pragma once

#include <cstdint>
#include <string>

class CArchive;

// One security type of the shipped table ("zorv\zorv.vcb"): the symbol page lists the types
// by name with their code, and the portfolio import maps the trading platform's category
// number to one.
class CVendorCategory {
public:
    // The form every record is written in: four groups, the platform category and the letter.
    static constexpr const char* kCurrentVersion = "1.0.0.3";
    // Older forms: "1.0.0.1" ends after the groups, "1.0.0.2" after the platform category.
    static constexpr const char* kVersionWithoutPlatformCategory = "1.0.0.1";
    static constexpr const char* kVersionWithoutLetter = "1.0.0.2";
    static constexpr int kGroupRepeats = 4;

    CVendorCategory();
    CVendorCategory(const CVendorCategory& other) = default;
    CVendorCategory(CVendorCategory&& other) noexcept = default;
    // Takes name, code, platform category and letter; version, spares and file name stay.
    CVendorCategory& operator=(const CVendorCategory& other);
    CVendorCategory& operator=(CVendorCategory&& other) noexcept = default;
    virtual ~CVendorCategory() = default;

    // Loading sets `version` to the stored one and reads only the fields that version carries;
    // the others keep their values. Storing always writes the current form under the current
    // version, so a record read from an older file is never written as an older version
    // followed by fields that version does not have.
    void Serialize(CArchive& ar);

    std::uint8_t letter = 'B';
    std::uint32_t platformCategory = 0;
    std::string version;
    std::string name;
    std::uint32_t code = 0;
    std::uint32_t spare1 = 0;
    std::uint32_t spare2 = 0;
    std::string fileName;

private:
    void Store(CArchive& ar) const;
    void Load(CArchive& ar);
};
