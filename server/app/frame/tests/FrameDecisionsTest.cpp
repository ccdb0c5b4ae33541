// Geometry, status panes, the outlook bar and the per-view menus and tool bars.
#include "server/app/frame/MainFrameGeometry.h"
#include "server/app/frame/OutlookBarItems.h"
#include "server/app/frame/StatusPanes.h"
#include "server/app/frame/ViewChrome.h"

#include <gtest/gtest.h>

namespace {

TEST(MainFrameGeometry, EightTenthsOfTheScreenSetALittleHigh)
{
    const CMainFrameGeometry::SRect rect = CMainFrameGeometry::WindowRect(1920, 1080);
    EXPECT_EQ(rect.width, 1536);
    EXPECT_EQ(rect.height, 864);
    EXPECT_EQ(rect.left, 192);  // (1536 / 0.8 - 1536) / 2
    EXPECT_EQ(rect.top, 144);   // (864 / 0.75 - 864) / 2, not 108
    const CMainFrameGeometry::SRect odd = CMainFrameGeometry::WindowRect(1023, 767);
    EXPECT_EQ(odd.width, 818);
    EXPECT_EQ(odd.height, 613);
    EXPECT_EQ(odd.left, 102);
    EXPECT_EQ(odd.top, 102);
    EXPECT_EQ(CMainFrameGeometry::LeftColumnWidth(1240), 200);
    EXPECT_EQ(CMainFrameGeometry::LeftColumnWidth(1000), 161);
    EXPECT_EQ(CMainFrameGeometry::RightColumnWidth(1000), 250);
}

TEST(StatusPanes, WidthsTextsAndColours)
{
    EXPECT_EQ(CStatusPanes::ProcessedWidth(60), 138);
    EXPECT_EQ(CStatusPanes::FeedStateWidth(40), 110);
    EXPECT_EQ(CStatusPanes::VersionWidth(50), 85);
    EXPECT_EQ(CStatusPanes::SymbolsWidth(100), 170);
    EXPECT_EQ(CStatusPanes::ProcessedText(1234), "Processed: 1234");
    EXPECT_EQ(CStatusPanes::SymbolsText(7), "Symbols: 7");
    EXPECT_EQ(CStatusPanes::InitialSymbolsText(), "Symbols:");
    const CStatusPanes::SLook closed = CStatusPanes::FeedState(false);
    EXPECT_EQ(closed.text, "Data feed closed");
    EXPECT_EQ(closed.textColor, 0xFFFFFFu);
    EXPECT_EQ(closed.backColor, 0x0000FFu);
    const CStatusPanes::SLook opened = CStatusPanes::FeedState(true);
    EXPECT_EQ(opened.text, "Data feed opened");
    EXPECT_EQ(opened.backColor, 0x008000u);
    EXPECT_EQ(CStatusPanes::Version().text, "      IB   ");
    EXPECT_EQ(CStatusPanes::Version().textColor, 0x800000u);
}

TEST(OutlookBarItems, FoldersItemsAndTheirActions)
{
    const auto& folders = COutlookBarItems::Folders();
    ASSERT_EQ(folders.size(), 2u);
    EXPECT_STREQ(folders[0].name, "Symbol set");
    EXPECT_STREQ(folders[1].name, "Data collection");
    EXPECT_STREQ(folders[0].items[1].text, "Calculated symbols/indicators");
    EXPECT_EQ(folders[0].items[2].image, 7);
    EXPECT_EQ(folders[1].items[1].image, 5);
    struct Case {
        int folder;
        int item;
        COutlookBarItems::EAction action;
    };
    const Case cases[] = {
        {0, 0, COutlookBarItems::showQuotes},      {0, 1, COutlookBarItems::showComposite},
        {0, 2, COutlookBarItems::showTemplates},   {1, 0, COutlookBarItems::startCollection},
        {1, 1, COutlookBarItems::stopCollection},  {1, 2, COutlookBarItems::none},
        {2, 0, COutlookBarItems::none},            {-1, 0, COutlookBarItems::none},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(COutlookBarItems::ActionOf(c.folder, c.item), c.action) << c.folder << "/" << c.item;
    }
    for (unsigned code : {0u, 1u, 5u, 101u}) {
        EXPECT_EQ(COutlookBarItems::NotificationResult(code), 0) << code;
    }
    for (unsigned code : {2u, 3u, 4u}) {
        EXPECT_EQ(COutlookBarItems::NotificationResult(code), 1) << code;
    }
}

TEST(ViewChrome, MenuAndToolBarPerView)
{
    EXPECT_EQ(CViewChrome::PopupMenu(EViewKind::quotes), 113u);
    EXPECT_EQ(CViewChrome::PopupMenu(EViewKind::templates), 202u);
    EXPECT_EQ(CViewChrome::PopupMenu(EViewKind::composite), 235u);
    EXPECT_EQ(CViewChrome::ToolBar(EViewKind::quotes), 164u);
    EXPECT_EQ(CViewChrome::ToolBar(EViewKind::composite), 234u);
    EXPECT_EQ(CViewChrome::ToolBar(EViewKind::templates), 166u);
    const CViewChrome::SPoint keyboard = CViewChrome::MenuPosition({-1, -1}, {300, 200});
    EXPECT_EQ(keyboard.x, 305);
    EXPECT_EQ(keyboard.y, 205);
    const CViewChrome::SPoint mouse = CViewChrome::MenuPosition({10, -1}, {300, 200});
    EXPECT_EQ(mouse.x, 10);
    EXPECT_EQ(mouse.y, -1);
}

}  // namespace
