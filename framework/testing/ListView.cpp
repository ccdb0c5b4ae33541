#include "framework/testing/ListView.h"

#include "framework/testing/Controls.h"
#include "framework/testing/RemoteBuffer.h"
#include "framework/testing/WindowSearch.h"

#include <commctrl.h>

namespace gui_driver {

namespace {

constexpr size_t kTextCapacity = 1024;

}  // namespace

int GetListViewItemCount(HWND listView)
{
    return static_cast<int>(::SendMessageA(listView, LVM_GETITEMCOUNT, 0, 0));
}

std::string GetListViewItemText(HWND listView, int item, int subItem)
{
    CRemoteBuffer buffer(GetWindowPid(listView), sizeof(LVITEMA) + kTextCapacity);
    LVITEMA request = {};
    request.iSubItem = subItem;
    request.pszText = static_cast<char*>(buffer.At(sizeof(LVITEMA)));
    request.cchTextMax = kTextCapacity;
    if (!buffer.IsValid() || !buffer.Write(0, &request, sizeof request)) {
        return std::string();
    }
    const LRESULT length =
        ::SendMessageA(listView, LVM_GETITEMTEXTA, item, reinterpret_cast<LPARAM>(buffer.GetAddress()));
    std::string text(kTextCapacity, '\0');
    if (length <= 0 || !buffer.Read(sizeof(LVITEMA), text.data(), kTextCapacity)) {
        return std::string();
    }
    text.resize(static_cast<size_t>(length) < kTextCapacity ? static_cast<size_t>(length) : kTextCapacity - 1);
    return text;
}

bool GetListViewItemRect(HWND listView, int item, RECT* rect)
{
    CRemoteBuffer buffer(GetWindowPid(listView), sizeof(RECT));
    RECT request = {LVIR_LABEL, 0, 0, 0};
    return buffer.IsValid() && buffer.Write(0, &request, sizeof request) &&
           ::SendMessageA(listView, LVM_GETITEMRECT, item, reinterpret_cast<LPARAM>(buffer.GetAddress())) &&
           buffer.Read(0, rect, sizeof(RECT));
}

bool ClickListViewItem(HWND listView, int item, bool doubleClick)
{
    RECT rect;
    if (!GetListViewItemRect(listView, item, &rect)) {
        return false;
    }
    const POINT middle{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    if (doubleClick) {
        DoubleClickAt(listView, middle);
    } else {
        ClickAt(listView, middle);
    }
    return true;
}

}  // namespace gui_driver
