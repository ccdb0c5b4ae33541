#include "server/symbols/config/CollectionTemplate.h"

#include "framework/afx/Archive.h"

#include <iterator>

CCollectionTemplate::CCollectionTemplate() : version("1.0.0.1"), fileName("user\\zorv.itb") {}

CCollectionTemplate::CCollectionTemplate(const CCollectionTemplate& other)
{
    *this = other;
}

CCollectionTemplate& CCollectionTemplate::operator=(const CCollectionTemplate& other)
{
    if (this != &other) {
        links = other.links;
        name = other.name;
    }
    return *this;
}

int CCollectionTemplate::GetLinkCount() const
{
    return static_cast<int>(links.size());
}

bool CCollectionTemplate::GetLinkAt(int index, vendorLink& out) const
{
    if (index < 0 || index >= GetLinkCount()) {
        return false;
    }
    out = std::next(links.begin(), index)->second;
    return true;
}

bool CCollectionTemplate::GetTsField(std::uint32_t vendorField, std::uint32_t& tsField) const
{
    const auto found = links.find(vendorField);
    if (found == links.end()) {
        return false;
    }
    tsField = found->second.tsField;
    return true;
}

void CCollectionTemplate::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        Store(ar);
    } else {
        Load(ar);
    }
}

void CCollectionTemplate::Store(CArchive& ar) const
{
    ar << version << spareText << static_cast<std::uint32_t>(links.size());
    for (const auto& entry : links) {
        ar << entry.second.tsField << entry.second.vendorField;
    }
    ar << name;
}

void CCollectionTemplate::Load(CArchive& ar)
{
    std::string storedVersion;
    std::string storedSpareText;
    std::uint32_t count = 0;
    ar >> storedVersion >> storedSpareText >> count;
    // A damaged count must fail at once, not after billions of reads.
    if (count > ar.GetRemaining() / kLinkSize) {
        throw CArchiveException("collection template: link count runs past the data");
    }
    links.clear();
    for (std::uint32_t i = 0; i < count; ++i) {
        vendorLink link;
        ar >> link.tsField >> link.vendorField;
        links[link.vendorField] = link;
    }
    ar >> name;
}
