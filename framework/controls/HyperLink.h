#pragma once

#include "framework/afx/Wnd.h"

#include <string>

// A static control that shows its text as a link (underlined, in the link colour, hand cursor)
// and opens its target with the shell when clicked. Only web and mail targets are opened
// (LinkPolicy): the shell would run anything else it were given. The text is drawn in the
// control's own font and the line under it here, exactly as long as the text: an underlined
// font's own line ran past the text in dialogs' fonts.
class CHyperLink : public CWnd {
public:
    CHyperLink();
    ~CHyperLink() override;

    // Takes over a static control of a dialog; it starts taking the mouse (SS_NOTIFY).
    BOOL SubclassDlgItem(UINT id, HWND parent);
    // The target; the shown text stays the control's own unless `showUrl`.
    void SetURL(const std::string& url, BOOL showUrl = FALSE);
    const std::string& GetURL() const { return m_url; }
    // Opens the target; FALSE when it is refused or the shell could not open it.
    BOOL FollowLink();
    BOOL IsVisited() const { return m_visited; }

protected:
    // Hands an allowed target to the shell.
    virtual BOOL OpenUrl(const std::string& url);

    void OnPaint() override;
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    HFONT TextFont();
    // Where the text starts in `client`, from the control's alignment; vertically centred.
    POINT TextOrigin(const RECT& client, SIZE extent) const;
    // The text and its line in the colour (the font is selected into `dc`).
    void DrawUnderlinedText(HDC dc, const RECT& client, COLORREF color);

    std::string m_url;
    BOOL m_visited;
};
