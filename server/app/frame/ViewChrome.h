#pragma once

#include "server/app/views/ViewKind.h"

// What changes with the view the frame shows: its pop-up menu and its own tool bar (the other
// two are hidden). The shown view always becomes the active view: commands of its tool bar and
// pop-up menu reach it only then.
class CViewChrome {
public:
    static constexpr unsigned kSymbolToolBar = 164;
    static constexpr unsigned kCompositeToolBar = 234;
    static constexpr unsigned kTemplateToolBar = 166;
    static constexpr unsigned kCollectionToolBar = 169;
    static constexpr unsigned kFileToolBar = 128;

    static unsigned PopupMenu(EViewKind view);
    static unsigned ToolBar(EViewKind view);

    // Where the pop-up menu opens: at the mouse, or for a keyboard request (-1, -1) 5 pixels
    // right of and below the client area's top-left corner (given in screen coordinates).
    struct SPoint {
        int x;
        int y;
    };
    static SPoint MenuPosition(SPoint requested, SPoint clientTopLeft);
};
