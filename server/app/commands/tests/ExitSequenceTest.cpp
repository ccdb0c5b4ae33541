// The exit order: nothing shuts down before the save prompt has been answered Yes or No.
#include "server/app/commands/ExitSequence.h"
#include "server/app/dialogs/tests/MessageBoxRecorder.h"

#include <gtest/gtest.h>

namespace {

struct CRecordedSteps : CExitSequence::ISteps {
    bool saveAnswer = true;
    std::vector<std::string> steps;
    bool SaveModified() override
    {
        steps.push_back("save prompt");
        return saveAnswer;
    }
    void Uninitialise() override { steps.push_back("uninitialise"); }
    void Destroy() override { steps.push_back("destroy"); }
};

TEST(ExitSequence, ShutDownFollowsOnlyAnAnsweredSavePrompt)
{
    struct Case {
        int exitAnswer;
        bool saveAnswer;
        bool ends;
        std::vector<std::string> steps;
    };
    const Case cases[] = {
        {afx::kIdNo, true, false, {}},
        {afx::kIdYes, false, false, {"save prompt"}},  // Cancel at the prompt: everything runs on
        {afx::kIdYes, true, true, {"save prompt", "uninitialise", "destroy"}},
    };
    for (const Case& c : cases) {
        CMessageBoxRecorder recorder;
        recorder.answers = {c.exitAnswer};
        CRecordedSteps steps;
        steps.saveAnswer = c.saveAnswer;
        EXPECT_EQ(CExitSequence::Exit(steps), c.ends);
        EXPECT_EQ(steps.steps, c.steps);
        ASSERT_EQ(recorder.boxes.size(), 1u);
        EXPECT_EQ(recorder.boxes[0].text, "Do you want to exit?");
        EXPECT_EQ(recorder.boxes[0].style & 0xF, unsigned(afx::kMbYesNo));
    }
}

TEST(ExitSequence, CloseSkipsTheQuestion)
{
    CMessageBoxRecorder recorder;
    CRecordedSteps steps;
    EXPECT_TRUE(CExitSequence::Close(steps));
    EXPECT_TRUE(recorder.boxes.empty());
    EXPECT_EQ(steps.steps, (std::vector<std::string>{"save prompt", "uninitialise", "destroy"}));
}

}  // namespace
