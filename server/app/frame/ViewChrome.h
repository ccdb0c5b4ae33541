#pragma once

#include "server/app/views/ViewKind.h"

// What changes with the view the frame shows: its pop-up menu, its own tool bar (the other
// two are hidden), and whether it becomes the active view.
class CViewChrome {
public:
    static constexpr unsigned kSymbolToolBar = 164;
    static constexpr unsigned kCompositeToolBar = 234;
    static constexpr unsigned kTemplateToolBar = 166;
    static constexpr unsigned kCollectionToolBar = 169;
    static constexpr unsigned kFileToolBar = 128;

    static unsigned PopupMenu(EViewKind view);
    static unsigned ToolBar(EViewKind view);
    // The quotes and composite views take the focus when shown; the templates view does not.
    static bool BecomesActive(EViewKind view) { return view != EViewKind::templates; }

    // Where the pop-up menu opens: at the mouse, or for a keyboard request (-1, -1) 5 pixels
    // right of and below the client area's top-left corner (given in screen coordinates).
    struct SPoint {
        int x;
        int y;
    };
    static SPoint MenuPosition(SPoint requested, SPoint clientTopLeft);
};
