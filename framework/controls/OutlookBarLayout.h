#pragma once

#include "framework/controls/Rect.h"

namespace controls {

// Layout of a bar of folders, one open at a time: the captions of the open folder and those
// before it are stacked at the top, the captions after it at the bottom, and the open folder's
// items (icon above caption) fill the space between, from the top.
class OutlookBarLayout {
public:
    struct Hit {
        enum Kind { kNone, kFolder, kItem } kind = kNone;
        int index = -1;
        bool operator==(const Hit&) const = default;
    };

    OutlookBarLayout(const Rect& client, int folderCount, int openFolder, int captionHeight, int itemHeight)
        : m_client(client), m_folders(folderCount), m_open(openFolder), m_caption(captionHeight), m_item(itemHeight)
    {
    }

    Rect FolderCaption(int folder) const;
    // The area between the captions where the open folder's items go.
    Rect ItemArea() const;
    Rect Item(int item) const;
    // What lies under a point, given the open folder's item count.
    Hit HitTest(int x, int y, int itemCount) const;

private:
    Rect m_client;
    int m_folders;
    int m_open;
    int m_caption;
    int m_item;
};

}  // namespace controls
