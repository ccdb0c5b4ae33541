// "Template" in this process, shown modeless: the test types the name, ticks rows, picks
// vendor fields, unfolds the dialog and presses OK as the user does.
#include "server/app/dialogs/tests/MessageBoxRecorder.h"
#include "server/app/templates/CollectionTemplateDlg.h"
#include "server/app/templates/TemplatesRes.h"
#include "server/app/templates/tests/TemplateLinks.h"

#include <gtest/gtest.h>

namespace {

using Links = TemplateLinks;

void Pump()
{
    MSG message;
    while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&message);
        ::DispatchMessageA(&message);
    }
}

class CShownTemplateDlg {
public:
    explicit CShownTemplateDlg(CCollectionTemplate& edited)
    {
        m_dialog.m_pTemplate = &edited;
        EXPECT_TRUE(m_dialog.Create());
        m_dialog.ShowWindow(SW_SHOW);
        Pump();
    }
    ~CShownTemplateDlg()
    {
        if (m_dialog.m_hWnd != nullptr) {
            m_dialog.DestroyWindow();
        }
    }
    HWND Item(int id) const { return ::GetDlgItem(m_dialog.m_hWnd, id); }
    void Click(int id) const
    {
        ::SendMessageA(Item(id), BM_CLICK, 0, 0);
        Pump();
    }
    bool Checked(int id) const { return ::SendMessageA(Item(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
    std::string Selected(int id) const
    {
        const auto index = ::SendMessageA(Item(id), CB_GETCURSEL, 0, 0);
        char text[64] = {};
        if (index >= 0) {
            ::SendMessageA(Item(id), CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
        }
        return text;
    }
    void Select(int id, const char* text) const
    {
        ::SendMessageA(Item(id), CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
    }
    int Height() const
    {
        RECT rect = {};
        ::GetWindowRect(m_dialog.m_hWnd, &rect);
        return rect.bottom - rect.top;
    }
    bool PressOk()
    {
        Click(IDOK);
        return m_dialog.m_hWnd == nullptr && m_dialog.GetResult() == IDOK;
    }
    CCollectionTemplateDlg m_dialog;
};

TEST(CollectionTemplateDlg, ANewTemplateOpensEmptyAndFolded)
{
    CCollectionTemplate edited;
    CShownTemplateDlg shown(edited);
    EXPECT_EQ(shown.m_dialog.GetDlgItemText(IDC_TEMPLATE_NAME), "");
    EXPECT_FALSE(shown.Checked(IDC_CHECK_ASK));
    EXPECT_EQ(shown.Selected(IDC_LIST_ASK), "");
    EXPECT_FALSE(shown.m_dialog.IsExpanded());
    EXPECT_EQ(shown.m_dialog.GetDlgItemText(IDC_MORE_OPTIONS), "More options >>");
    EXPECT_FALSE(::IsWindowVisible(shown.Item(IDC_CHECK_OPEN_INTEREST)));
    EXPECT_FALSE(::IsWindowEnabled(shown.Item(IDC_LIST_NET_CHANGE)));
    // Sorted lists: the previous day's close is offered only in its own row.
    EXPECT_EQ(::SendMessageA(shown.Item(IDC_LIST_ASK), CB_GETCOUNT, 0, 0), 10);
    EXPECT_EQ(::SendMessageA(shown.Item(IDC_LIST_PREV_CLOSE), CB_GETCOUNT, 0, 0), 11);

    const int folded = shown.Height();
    shown.Click(IDC_MORE_OPTIONS);
    EXPECT_TRUE(shown.m_dialog.IsExpanded());
    EXPECT_GT(shown.Height(), folded);
    EXPECT_EQ(shown.m_dialog.GetDlgItemText(IDC_MORE_OPTIONS), "<< Less options");
}

TEST(CollectionTemplateDlg, LinksShowInTheirRowsAndOkStoresWhatTheUserChose)
{
    CMessageBoxRecorder boxes;
    CCollectionTemplate edited = MakeTemplate("Closes", {{9, 256}, {4, 128}, {2, 8192}});
    CShownTemplateDlg shown(edited);
    EXPECT_EQ(shown.m_dialog.GetDlgItemText(IDC_TEMPLATE_NAME), "Closes");
    EXPECT_TRUE(shown.Checked(IDC_CHECK_PREV_CLOSE));
    EXPECT_EQ(shown.Selected(IDC_LIST_PREV_CLOSE), "Prev. Day Close");
    EXPECT_TRUE(shown.Checked(IDC_CHECK_NET_CHANGE));
    EXPECT_EQ(shown.Selected(IDC_LIST_NET_CHANGE), "Trade price");
    EXPECT_EQ(shown.Selected(IDC_LIST_ASK), "Ask");

    // An empty name is refused and the dialog stays.
    ::SetWindowTextA(shown.Item(IDC_TEMPLATE_NAME), "");
    EXPECT_FALSE(shown.PressOk());
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Template name field is empty!"}));
    EXPECT_EQ(LinksOf(edited), (Links{{9, 256}, {4, 128}, {2, 8192}}));

    ::SetWindowTextA(shown.Item(IDC_TEMPLATE_NAME), "Quotes");
    shown.Click(IDC_CHECK_BID);
    shown.Select(IDC_LIST_ASK, "Bid");
    shown.Select(IDC_LIST_BID, "Bid");
    shown.Click(IDC_CHECK_HIGH);  // checked without a vendor field: dropped
    shown.Click(IDC_CHECK_NET_CHANGE);
    EXPECT_TRUE(shown.PressOk());
    EXPECT_EQ(edited.name, "Quotes");
    EXPECT_EQ(LinksOf(edited), (Links{{1, 16384}, {9, 256}}));
}

}  // namespace
