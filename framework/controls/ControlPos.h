#pragma once

#include "framework/controls/AnchorLayout.h"

#include <windows.h>

#include <vector>

// Keeps the controls of a resizable dialog anchored to its edges: each registered control
// remembers its place at registration, and MoveControls (called from the parent's WM_SIZE)
// puts it where its anchors say for the parent's new client size.
class CControlPos {
public:
    enum : unsigned {
        kAnchorLeft = controls::AnchorLayout::kLeft,
        kAnchorTop = controls::AnchorLayout::kTop,
        kAnchorRight = controls::AnchorLayout::kRight,
        kAnchorBottom = controls::AnchorLayout::kBottom,
    };

    // The parent whose client size the anchors follow; forgets controls registered before.
    void SetParent(HWND parent);
    BOOL AddControl(UINT id, unsigned anchors);
    BOOL AddControl(HWND control, unsigned anchors);
    void MoveControls();

private:
    struct Entry {
        HWND control;
        controls::Rect original;
        SIZE parentSize;
        unsigned anchors;
    };

    HWND m_parent = nullptr;
    std::vector<Entry> m_entries;
};
