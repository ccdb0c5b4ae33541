#include "framework/controls/PaneMode.h"

namespace controls {

PaneMode::Kind PaneMode::GetKind() const
{
    switch (m_word & kKindMask) {
    case kText1:
    case kText2:
        return kText;
    case kBitmapKind:
        return kBitmap;
    case kProgressKind:
        return kProgress;
    default:
        return kNothing;
    }
}

uint32_t PaneMode::TextFormat() const
{
    uint32_t format = m_word & kFormatMask;
    if (ScrollsSideways()) {
        format &= ~(kCentre | kRight);
    }
    return format;
}

}  // namespace controls
