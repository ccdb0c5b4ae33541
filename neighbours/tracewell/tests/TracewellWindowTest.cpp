// The viewer's window in this process, hidden: what it publishes and what it lists.
#include "neighbours/tracewell/TracewellWindow.h"

#include "server/feed/logging/LogMessage.h"
#include "server/feed/logging/TracewellControl.h"

#include <gtest/gtest.h>

#include <commctrl.h>

namespace {

CLogMessage Message(const std::string& text)
{
    CLogMessage message;
    message.SetText(text);
    message.SetFunctionName("WriteToLog");
    message.SetClassName("CQuoriantRTDoc");
    message.SetApplicationName("zorv");
    return message;
}

// Runs the viewer's messages until it has listed what it took (at most 10 s).
void ListPending(const CTracewellWindow& viewer)
{
    for (int i = 0; i < 200 && viewer.GetPendingCount() > 0; ++i) {
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        MSG message;
        while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            ::DispatchMessageA(&message);
        }
    }
}

LRESULT SendBlock(HWND window, const void* data, DWORD size)
{
    COPYDATASTRUCT copy{0, size, const_cast<void*>(data)};
    return ::SendMessageA(window, WM_COPYDATA, reinterpret_cast<WPARAM>(window), reinterpret_cast<LPARAM>(&copy));
}

TEST(TracewellWindowTest, PublishesItsHandleInTheMapping)
{
    CTracewellWindow viewer("%H:%M:%S");
    ASSERT_EQ(viewer.Create(false), CTracewellWindow::CreateResult::created);
    const HANDLE mapping = ::OpenFileMappingA(FILE_MAP_WRITE, FALSE, "TRACEWELL_NAME");
    ASSERT_NE(mapping, nullptr);
    const auto* view = static_cast<const std::uint8_t*>(::MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, 65535));
    ASSERT_NE(view, nullptr);
    const std::uint32_t published = view[0] | view[1] << 8 | view[2] << 16 | static_cast<std::uint32_t>(view[3]) << 24;
    EXPECT_EQ(published, static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(viewer.GetHandle())));
    ::UnmapViewOfFile(view);
    ::CloseHandle(mapping);
}

TEST(TracewellWindowTest, ListsTheRecordsOfTheRuntimeLogClientNewestAtTheBottom)
{
    CTracewellWindow viewer("%Y");
    ASSERT_EQ(viewer.Create(false), CTracewellWindow::CreateResult::created);
    CTracewellControl control;
    ASSERT_TRUE(control.IsViewerFound());
    for (const char* text : {"first", "second"}) {
        CLogMessage message = Message(text);
        EXPECT_TRUE(control.SendLogMessage(&message));
    }
    EXPECT_EQ(viewer.GetPendingCount(), 2u);
    ListPending(viewer);
    EXPECT_EQ(viewer.GetPendingCount(), 0u);
    ASSERT_EQ(viewer.GetRowCount(), 2);
    EXPECT_EQ(viewer.GetCell(0, 4), "first");
    EXPECT_EQ(viewer.GetCell(1, 4), "second");
    EXPECT_EQ(viewer.GetCell(1, 1), "zorv");
    EXPECT_EQ(viewer.GetCell(1, 2), "CQuoriantRTDoc");
    EXPECT_EQ(viewer.GetCell(1, 3), "WriteToLog");
    EXPECT_EQ(viewer.GetCell(1, 0), COleDateTime::Now().Format("%Y"));
}

TEST(TracewellWindowTest, ScrollsToTheNewestRow)
{
    CTracewellWindow viewer("%Y");
    ASSERT_EQ(viewer.Create(false), CTracewellWindow::CreateResult::created);
    const CLogMessage::Block block = Message("row").ToBlock();
    for (int i = 0; i < 200; ++i) {
        ASSERT_EQ(SendBlock(viewer.GetHandle(), block.data(), 4016), TRUE);
    }
    ListPending(viewer);
    ASSERT_EQ(viewer.GetRowCount(), 200);
    const HWND list = ::FindWindowExA(viewer.GetHandle(), nullptr, WC_LISTVIEWA, nullptr);
    const auto top = ::SendMessageA(list, LVM_GETTOPINDEX, 0, 0);
    const auto perPage = ::SendMessageA(list, LVM_GETCOUNTPERPAGE, 0, 0);
    EXPECT_GT(top, 0);
    EXPECT_GE(top + perPage, 200);
}

TEST(TracewellWindowTest, DropsBlocksOfAnotherSize)
{
    CTracewellWindow viewer("%Y");
    ASSERT_EQ(viewer.Create(false), CTracewellWindow::CreateResult::created);
    const CLogMessage::Block block = Message("x").ToBlock();
    EXPECT_EQ(SendBlock(viewer.GetHandle(), block.data(), 4015), FALSE);
    EXPECT_EQ(SendBlock(viewer.GetHandle(), block.data(), 0), FALSE);
    const std::vector<std::uint8_t> longer(5000, 'x');
    EXPECT_EQ(SendBlock(viewer.GetHandle(), longer.data(), 5000), FALSE);
    EXPECT_EQ(viewer.GetPendingCount(), 0u);
    EXPECT_EQ(SendBlock(viewer.GetHandle(), block.data(), 4016), TRUE);
    ListPending(viewer);
    EXPECT_EQ(viewer.GetRowCount(), 1);
}

TEST(TracewellWindowTest, ASecondViewerLeavesTheRunningOneInPlace)
{
    CTracewellWindow first("%Y");
    ASSERT_EQ(first.Create(false), CTracewellWindow::CreateResult::created);
    CTracewellWindow second("%Y");
    EXPECT_EQ(second.Create(false), CTracewellWindow::CreateResult::otherViewerRuns);
    EXPECT_EQ(second.GetOtherViewer(), first.GetHandle());
    EXPECT_EQ(second.GetHandle(), nullptr);
}

}  // namespace
