#include "framework/afx/MessageBox.h"

#include <gtest/gtest.h>

TEST(MessageBox, HandlerAnswersAndSeesTheText)
{
    std::string seen;
    unsigned seenStyle = 0;
    auto previous = afx::SetMessageBoxHandler([&](const std::string& text, unsigned style) {
        seen = text;
        seenStyle = style;
        return afx::kIdNo;
    });
    EXPECT_EQ(AfxMessageBox("Delete?", afx::kMbYesNo | afx::kMbIconQuestion), afx::kIdNo);
    EXPECT_EQ(seen, "Delete?");
    EXPECT_EQ(seenStyle, afx::kMbYesNo | afx::kMbIconQuestion);
    afx::SetMessageBoxHandler(previous);
}

TEST(MessageBox, WithoutHandlerTheFirstButtonAnswers)
{
    auto previous = afx::SetMessageBoxHandler(nullptr);
    EXPECT_EQ(AfxMessageBox("x", afx::kMbYesNo), afx::kIdYes);
    EXPECT_EQ(AfxMessageBox("x", afx::kMbRetryCancel), afx::kIdRetry);
    EXPECT_EQ(AfxMessageBox("x"), afx::kIdOk);
    afx::SetMessageBoxHandler(previous);
}

TEST(MessageBox, CaptionReachesACaptionHandler)
{
    std::string seenCaption;
    auto previous = afx::SetMessageBoxHandler([&](const std::string&, const std::string& caption, unsigned) {
        seenCaption = caption;
        return afx::kIdOk;
    });
    AfxMessageBox("Creating syncobject error!", afx::kMbOk, "Error");
    EXPECT_EQ(seenCaption, "Error");
    afx::SetMessageBoxHandler(previous);
}
