#include "framework/afx/BoxPlacement.h"

#include <algorithm>

namespace {

// The start of a span of `size` centred on [low, high], kept inside [areaLow, areaHigh]; a span
// larger than the area starts at its beginning.
int CentredStart(int size, int low, int high, int areaLow, int areaHigh)
{
    const int centred = low + (high - low - size) / 2;
    return std::max(areaLow, std::min(centred, areaHigh - size));
}

}  // namespace

CBoxPlacement::SPoint CBoxPlacement::CentredOver(int width, int height, const SRect& owner, const SRect& workArea)
{
    return SPoint{CentredStart(width, owner.left, owner.right, workArea.left, workArea.right),
                  CentredStart(height, owner.top, owner.bottom, workArea.top, workArea.bottom)};
}
