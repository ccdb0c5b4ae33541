#pragma once

#include "server/symbols/config/CollectionTemplate.h"

#include <cstdint>
#include <map>
#include <string>

// A template's links as the tests write them: tick kind -> quote field.
using TemplateLinks = std::map<std::uint32_t, std::uint32_t>;

inline CCollectionTemplate MakeTemplate(const std::string& name, const TemplateLinks& links)
{
    CCollectionTemplate made;
    made.name = name;
    for (const auto& [kind, field] : links) {
        made.links[kind] = CCollectionTemplate::vendorLink{field, kind};
    }
    return made;
}

// The links read back; a link filed under another key than its tick kind shows as kind 0xFFFFFFFF.
inline TemplateLinks LinksOf(const CCollectionTemplate& stored)
{
    TemplateLinks links;
    for (const auto& [kind, link] : stored.links) {
        links[link.vendorField == kind ? kind : 0xFFFFFFFFu] = link.tsField;
    }
    return links;
}
