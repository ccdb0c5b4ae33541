#pragma once

#include "framework/afx/Wnd.h"

// A push button that shows an icon left of its text, drawn by itself. Flat buttons show their
// frame only while the mouse is over them or they are pressed.
class CButtonST : public CWnd {
public:
    CButtonST();
    ~CButtonST() override;

    // Takes over a button of a dialog and makes it owner-drawn.
    BOOL SubclassDlgItem(UINT id, HWND parent);
    // An icon resource of the module (small size) or a handle the caller keeps.
    BOOL SetIcon(UINT iconId);
    void SetIcon(HICON icon);
    void SetFlat(BOOL flat);
    BOOL IsFlat() const { return m_flat; }

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    void Draw(const DRAWITEMSTRUCT& item);
    void DrawFrame(HDC dc, RECT& rect, bool pressed) const;
    void FreeIcon();

    HICON m_icon;
    BOOL m_ownsIcon;
    BOOL m_flat;
    BOOL m_hot;
};
