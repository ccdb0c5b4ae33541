#pragma once

#include <windows.h>

#include <string>

// Folds a dialog up to the bottom of a marker control and unfolds it again, changing the
// caption of the button that does it. The marker and the label (a hidden static that holds the
// button's expanded caption) exist only for this and are hidden at set-up. Inert until Init.
class CDialogExpander {
public:
    void Init(HWND dialog, BOOL startExpanded, UINT button, UINT marker, UINT label);
    void Toggle();
    BOOL IsExpanded() const { return m_expanded; }

private:
    BOOL m_initialised = FALSE;
    BOOL m_expanded = FALSE;
    UINT m_button = 0;
    UINT m_marker = 0;
    UINT m_label = 0;
    HWND m_dialog = nullptr;
    std::string m_collapsedCaption;
    std::string m_expandedCaption;
    RECT m_full = {0, 0, 0, 0};
};
