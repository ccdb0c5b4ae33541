#include "server/symbols/tables/VendorCategory.h"

#include "framework/afx/Archive.h"

CVendorCategory::CVendorCategory() : version(kCurrentVersion), fileName("zorv\\zorv.vcb") {}

CVendorCategory& CVendorCategory::operator=(const CVendorCategory& other)
{
    if (this != &other) {
        name = other.name;
        code = other.code;
        platformCategory = other.platformCategory;
        letter = other.letter;
    }
    return *this;
}

void CVendorCategory::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        Store(ar);
    } else {
        Load(ar);
    }
}

void CVendorCategory::Store(CArchive& ar) const
{
    ar << kCurrentVersion;
    for (int i = 0; i < kGroupRepeats; ++i) {
        ar << name << code << spare1 << spare2;
    }
    ar << platformCategory << letter;
}

void CVendorCategory::Load(CArchive& ar)
{
    ar >> version;
    for (int i = 0; i < kGroupRepeats; ++i) {
        ar >> name >> code >> spare1 >> spare2;
    }
    if (version == kVersionWithoutPlatformCategory) {
        return;
    }
    ar >> platformCategory;
    if (version == kVersionWithoutLetter) {
        return;
    }
    ar >> letter;
}
