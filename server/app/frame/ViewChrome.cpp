#include "server/app/frame/ViewChrome.h"

unsigned CViewChrome::PopupMenu(EViewKind view)
{
    switch (view) {
    case EViewKind::quotes:
        return 113;
    case EViewKind::templates:
        return 202;
    case EViewKind::composite:
        break;
    }
    return 235;
}

unsigned CViewChrome::ToolBar(EViewKind view)
{
    switch (view) {
    case EViewKind::quotes:
        return kSymbolToolBar;
    case EViewKind::templates:
        return kTemplateToolBar;
    case EViewKind::composite:
        break;
    }
    return kCompositeToolBar;
}

CViewChrome::SPoint CViewChrome::MenuPosition(SPoint requested, SPoint clientTopLeft)
{
    if (requested.x == -1 && requested.y == -1) {
        return {clientTopLeft.x + 5, clientTopLeft.y + 5};
    }
    return requested;
}
