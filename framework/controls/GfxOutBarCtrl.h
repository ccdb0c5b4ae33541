#pragma once

#include "framework/afx/Wnd.h"
#include "framework/controls/OutlookBarLayout.h"

#include <commctrl.h>

#include <string>
#include <vector>

// A bar of folders down the left side of a frame: one folder is open at a time (a click on a
// caption opens it), and the open folder shows its items as an image above a caption. A click
// on an item posts the notify window the message given at creation, wParam kItemClicked and
// lParam the item's index within the open folder.
class CGfxOutBarCtrl : public CWnd {
public:
    enum : WPARAM { kItemClicked = 1 };

    CGfxOutBarCtrl();
    ~CGfxOutBarCtrl() override;

    BOOL Create(const RECT& rect, HWND parent, UINT id, HWND notifyWindow, UINT notifyMessage);
    // The item images: a bitmap resource of the module cut into images `imageWidth` wide, with
    // `mask` as the transparent colour. The bar owns the list.
    BOOL LoadImageList(UINT bitmapId, int imageWidth, COLORREF mask);

    int AddFolder(const std::string& caption);
    // Inserts an item into a folder at `index` (-1: at the end); returns its index or -1.
    int InsertItem(int folder, int index, const std::string& text, int image);
    int GetFolderCount() const { return static_cast<int>(m_folders.size()); }
    int GetItemCount(int folder) const;
    std::string GetItemText(int folder, int item) const;
    int GetSelFolder() const { return m_selFolder; }
    void SetSelFolder(int folder);
    // The item's rectangle in the open folder (client coordinates); empty when not shown.
    RECT GetItemRect(int item) const;
    RECT GetFolderRect(int folder) const;

protected:
    void OnPaint() override;
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    struct Item {
        std::string text;
        int image;
    };
    struct Folder {
        std::string caption;
        std::vector<Item> items;
    };

    int CaptionHeight() const;
    int ItemHeight() const;
    controls::OutlookBarLayout Layout() const;
    void Paint(HDC dc, const RECT& client);
    void OnClick(int x, int y);

    std::vector<Folder> m_folders;
    int m_selFolder;
    HIMAGELIST m_images;
    HWND m_notifyWindow;
    UINT m_notifyMessage;
};
