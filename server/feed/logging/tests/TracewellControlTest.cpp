#include "server/feed/logging/TracewellControl.h"

#include "server/feed/logging/LogMessage.h"

#include <gtest/gtest.h>

namespace {

// Plays the system: the mapping's handle (nothing when there is no mapping), the live
// windows, and the blocks delivered.
class CFakeLink : public ITracewellLink {
public:
    std::optional<std::uint32_t> published;
    std::uint32_t liveWindow = 0;
    bool viewerAnswers = true;
    int lookups = 0;
    std::vector<std::pair<std::uint32_t, std::vector<std::uint8_t>>> delivered;

    std::optional<std::uint32_t> FindViewer() override
    {
        ++lookups;
        return published;
    }
    bool IsWindow(std::uint32_t window) override { return window != 0 && window == liveWindow; }
    bool SendCopyData(std::uint32_t window, const std::uint8_t* block, std::size_t size) override
    {
        if (!viewerAnswers) {
            return false;
        }
        delivered.emplace_back(window, std::vector<std::uint8_t>(block, block + size));
        return true;
    }
};

struct Control {
    CFakeLink* link;
    std::unique_ptr<CTracewellControl> control;

    explicit Control(std::optional<std::uint32_t> published, std::uint32_t live = 0) : link(new CFakeLink)
    {
        link->published = published;
        link->liveWindow = live;
        control = std::make_unique<CTracewellControl>(std::unique_ptr<ITracewellLink>(link));
    }
};

CLogMessage Message(const char* text)
{
    CLogMessage message;
    message.SetText(text);
    return message;
}

TEST(TracewellControlTest, FindsTheViewerWhenBuilt)
{
    Control t(0x1234u, 0x1234u);
    EXPECT_TRUE(t.control->IsViewerFound());
    EXPECT_EQ(t.control->GetViewerWindow(), 0x1234u);

    Control none(std::nullopt);
    EXPECT_FALSE(none.control->IsViewerFound());
}

TEST(TracewellControlTest, SendsTheStampedRecordToTheViewer)
{
    Control t(0x1234u, 0x1234u);
    CLogMessage message = Message("hello");
    const COleDateTime before = COleDateTime::Now();
    EXPECT_TRUE(t.control->SendLogMessage(&message));
    ASSERT_EQ(t.link->delivered.size(), 1u);
    EXPECT_EQ(t.link->delivered[0].first, 0x1234u);
    const auto& block = t.link->delivered[0].second;
    ASSERT_EQ(block.size(), 4016u);
    const std::optional<CLogMessage> read = CLogMessage::FromBlock(block.data(), block.size());
    EXPECT_EQ(read->GetText(), "hello");
    EXPECT_FALSE(read->IsTimeInvalid());
    EXPECT_GE(read->GetTime(), before.m_dt - 1.0 / 86400);
    EXPECT_LE(read->GetTime(), COleDateTime::Now().m_dt + 1.0 / 86400);
}

TEST(TracewellControlTest, WithoutAViewerTheRecordIsLostAndTheViewerLookedForAgain)
{
    Control t(std::nullopt);
    CLogMessage message = Message("lost");
    EXPECT_FALSE(t.control->SendLogMessage(&message));
    EXPECT_EQ(t.link->lookups, 2);

    // The viewer starts: this record is still lost, the next one arrives.
    t.link->published = 0x77u;
    t.link->liveWindow = 0x77u;
    EXPECT_FALSE(t.control->SendLogMessage(&message));
    EXPECT_TRUE(t.control->IsViewerFound());
    EXPECT_TRUE(t.control->SendLogMessage(&message));
    EXPECT_EQ(t.link->delivered.size(), 1u);
}

TEST(TracewellControlTest, AViewerThatWentAwayIsLookedForAgain)
{
    Control t(0x55u, 0x55u);
    t.link->liveWindow = 0;  // window closed, mapping gone
    t.link->published.reset();
    CLogMessage message = Message("x");
    EXPECT_FALSE(t.control->SendLogMessage(&message));
    EXPECT_FALSE(t.control->IsViewerFound());
    EXPECT_TRUE(t.link->delivered.empty());

    // A new viewer with another window.
    t.link->published = 0x66u;
    t.link->liveWindow = 0x66u;
    EXPECT_FALSE(t.control->SendLogMessage(&message));
    EXPECT_TRUE(t.control->SendLogMessage(&message));
    EXPECT_EQ(t.link->delivered.at(0).first, 0x66u);
}

TEST(TracewellControlTest, AViewerNotYetPublishedIsLookedForAgainInsteadOfRefusedForEver)
{
    Control t(0u);  // mapping made, handle not yet written
    EXPECT_TRUE(t.control->IsViewerFound());
    CLogMessage message = Message("x");
    t.link->published = 0x99u;
    t.link->liveWindow = 0x99u;
    EXPECT_FALSE(t.control->SendLogMessage(&message));
    EXPECT_TRUE(t.control->SendLogMessage(&message));
    EXPECT_EQ(t.link->delivered.size(), 1u);
}

TEST(TracewellControlTest, AViewerThatDoesNotAnswerInTimeIsReportedAsNotSent)
{
    Control t(0x55u, 0x55u);
    t.link->viewerAnswers = false;
    CLogMessage message = Message("x");
    EXPECT_FALSE(t.control->SendLogMessage(&message));
    EXPECT_TRUE(t.control->IsViewerFound());
    EXPECT_FALSE(t.control->SendLogMessage(nullptr));
}

}  // namespace
