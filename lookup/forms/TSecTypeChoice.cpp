#include "lookup/forms/TSecTypeChoice.h"

const std::vector<TSecTypeChoice>& TSecTypeChoice::All()
{
    static const std::vector<TSecTypeChoice> choices = {
        {"Stocks", "STK", TPickerMember::Stocks},          {"Index", "IND", TPickerMember::Stocks},
        {"Commodity", "CMDTY", TPickerMember::Stocks},     {"Options", "OPT", TPickerMember::Options},
        {"Futures", "FUT", TPickerMember::Futures},        {"Futures Options", "FOP", TPickerMember::FutOpt},
        {"Cash", "CASH", TPickerMember::Currency},         {"CFD", "CFD", TPickerMember::Stocks},
    };
    return choices;
}

const TSecTypeChoice* TSecTypeChoice::ForImage(int imageIndex)
{
    const int count = static_cast<int>(All().size());
    if (imageIndex < 0 || imageIndex >= kFirstActiveImage + count) {
        return nullptr;
    }
    return &All()[static_cast<std::size_t>(imageIndex % kFirstActiveImage)];
}

TWindowRect PlaceChooser(int x, int y, int width, int height, const TWindowRect& workArea)
{
    if (x == -1 && y == -1) {
        return {workArea.Left + (workArea.Width - width) / 2, workArea.Top + (workArea.Height - height) / 2, width,
                height};
    }
    const int right = workArea.Left + workArea.Width;
    const int bottom = workArea.Top + workArea.Height;
    return {x + width > right ? right - width : x, y + height > bottom ? bottom - height : y, width, height};
}
