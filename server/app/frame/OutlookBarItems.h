#pragma once

#include <string>
#include <vector>

// The outlook bar on the main frame's left: two folders with their items, and what a click on
// an item does.
class COutlookBarItems {
public:
    enum EAction {
        none,
        showQuotes,
        showComposite,
        showTemplates,
        startCollection,  // OnStartDataCollection
        stopCollection,   // OnStopDataCollection
    };

    struct SItem {
        const char* text;
        int image;
        EAction action;
    };

    struct SFolder {
        const char* name;
        std::vector<SItem> items;
    };

    // The bitmap of the item images, their width and mask colour.
    static constexpr unsigned kImageBitmap = 191;
    static constexpr int kImageWidth = 42;
    static constexpr unsigned kMaskColor = 0x808080;

    // "Symbol set" (selected first) and "Data collection".
    static const std::vector<SFolder>& Folders();
    // The action of an item, or none for a folder or item that does not exist.
    static EAction ActionOf(int folder, int item);
    // The reply to the bar's notification (WM_USER + 101): 1 for the codes 2, 3 and 4, 0 for
    // anything else; code 1 (an item click) is answered by the caller after the action.
    static int NotificationResult(unsigned code);
    static constexpr unsigned kItemClicked = 1;
};
