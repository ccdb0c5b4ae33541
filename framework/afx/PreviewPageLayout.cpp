#include "framework/afx/PreviewPageLayout.h"

#include <algorithm>

CPreviewPageLayout::Box CPreviewPageLayout::Paper(const Sheet& sheet, const Box& area)
{
    const long long width = area.right - area.left - 2 * kMargin;
    const long long height = area.bottom - area.top - 2 * kMargin;
    if (sheet.width <= 0 || sheet.height <= 0 || width <= 0 || height <= 0) {
        return Box{area.left, area.top, area.left, area.top};
    }
    // The larger sheet that fits both ways: its width limits it unless its height does.
    long long paperWidth = width;
    long long paperHeight = width * sheet.height / sheet.width;
    if (paperHeight > height) {
        paperHeight = height;
        paperWidth = height * sheet.width / sheet.height;
    }
    const int left = area.left + static_cast<int>((area.right - area.left - paperWidth) / 2);
    const int top = area.top + static_cast<int>((area.bottom - area.top - paperHeight) / 2);
    return Box{left, top, left + static_cast<int>(paperWidth), top + static_cast<int>(paperHeight)};
}

CPreviewPageLayout::Box CPreviewPageLayout::Printable(const Sheet& sheet, const Box& paper)
{
    if (sheet.width <= 0 || sheet.height <= 0) {
        return paper;
    }
    const long long width = paper.right - paper.left;
    const long long height = paper.bottom - paper.top;
    const auto x = [&](long long units) {
        return paper.left + static_cast<int>(std::clamp(units, 0LL, static_cast<long long>(sheet.width)) * width /
                                             sheet.width);
    };
    const auto y = [&](long long units) {
        return paper.top + static_cast<int>(std::clamp(units, 0LL, static_cast<long long>(sheet.height)) * height /
                                            sheet.height);
    };
    return Box{x(sheet.printableLeft), y(sheet.printableTop), x(static_cast<long long>(sheet.printableLeft) + sheet.printableWidth),
               y(static_cast<long long>(sheet.printableTop) + sheet.printableHeight)};
}
