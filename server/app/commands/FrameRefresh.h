#pragma once

// What the commands ask of the views beyond the document's update of all views: redrawing
// one row after an edit.
class IFrameRefresh {
public:
    virtual ~IFrameRefresh() = default;
    // `gridRow` is the grid's row (header rows included), as the view passed it.
    virtual void RefreshQuoteRow(int gridRow) = 0;
    virtual void RefreshTemplateRow(int row) = 0;
};
