#pragma once

#include <cstdint>
#include <map>
#include <string>

class CArchive;

// Which broker tick kind feeds which quote-record field. One link per tick kind, keyed by it,
// so a tick kind feeds at most one field.
class CCollectionTemplate {
public:
    struct vendorLink {
        std::uint32_t tsField = 0;      // the quote-record field as its mask bit
        std::uint32_t vendorField = 0;  // the broker tick kind that feeds it
    };

    static constexpr std::size_t kLinkSize = 8;

    CCollectionTemplate();
    // A copy starts with every text empty (no version, no file name), then takes the links and
    // the name.
    CCollectionTemplate(const CCollectionTemplate& other);
    // Moves relocate the whole template, so a container shifting its elements keeps them as
    // they were.
    CCollectionTemplate(CCollectionTemplate&& other) noexcept = default;
    // Replaces the links and the name; version, file name and spare text stay.
    CCollectionTemplate& operator=(const CCollectionTemplate& other);
    CCollectionTemplate& operator=(CCollectionTemplate&& other) noexcept = default;
    virtual ~CCollectionTemplate() = default;

    int GetLinkCount() const;
    // The link at `index` in iteration order; false (out untouched) when there is none.
    bool GetLinkAt(int index, vendorLink& out) const;
    // The field fed by a tick kind; false (tsField untouched) when the kind has no link.
    bool GetTsField(std::uint32_t vendorField, std::uint32_t& tsField) const;

    // version, spare text, link count, links, name. Loading ignores the stored version and
    // spare text and keeps the last link of a tick kind listed twice.
    void Serialize(CArchive& ar);

    std::map<std::uint32_t, vendorLink> links;
    std::string name;
    std::string version;
    std::string fileName;
    std::string spareText;

private:
    void Store(CArchive& ar) const;
    void Load(CArchive& ar);
};
