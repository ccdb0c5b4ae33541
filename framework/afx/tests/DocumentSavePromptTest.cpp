#include "framework/afx/Archive.h"
#include "framework/afx/Document.h"
#include "framework/afx/MessageBox.h"
#include "framework/afx/ViewBase.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <vector>

namespace {

class ByteDocument : public CDocument {
public:
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar << value;
        } else {
            ar >> value;
        }
    }
    int value = 7;
};

// Answers the Save As question as the window side would, and counts path changes.
class Host : public CDocumentHost {
public:
    std::string answer;
    int pathChanges = 0;
    bool ChooseSavePath(CDocument&, std::string& path) override
    {
        if (answer.empty()) {
            return false;
        }
        path = answer;
        return true;
    }
    void OnPathNameChanged(CDocument&) override { ++pathChanges; }
};

class RecordingView : public CViewBase {
public:
    std::vector<std::intptr_t> hints;
    void OnUpdate(CViewBase*, std::intptr_t hint, void*) override { hints.push_back(hint); }
};

struct PromptCase {
    int answer;
    bool chooserGivesPath;
    bool expectedResult;
    bool expectedModified;
    bool expectedFile;
};

TEST(DocumentSavePromptTest, AnswersDecideWhetherTheDocumentMayGo)
{
    const std::string path = (std::filesystem::temp_directory_path() / "afx_save_prompt.bin").string();
    const PromptCase cases[] = {
        {afx::kIdCancel, true, false, true, false},
        {afx::kIdNo, true, true, true, false},
        {afx::kIdYes, true, true, false, true},
        {afx::kIdYes, false, false, true, false},  // Save As cancelled: nothing may close
    };
    for (const PromptCase& c : cases) {
        std::remove(path.c_str());
        std::vector<std::string> texts;
        auto previous = afx::SetMessageBoxHandler(afx::MessageBoxHandler([&](const std::string& text, unsigned) {
            texts.push_back(text);
            return c.answer;
        }));
        ByteDocument document;
        Host host;
        host.answer = c.chooserGivesPath ? path : std::string();
        document.SetHost(&host);
        document.SetModifiedFlag(true);
        EXPECT_EQ(document.SaveModified(), c.expectedResult) << c.answer;
        EXPECT_EQ(document.IsModified(), c.expectedModified) << c.answer;
        EXPECT_EQ(std::filesystem::exists(path), c.expectedFile) << c.answer;
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0], "Save changes to Untitled?");
        EXPECT_EQ(host.pathChanges, c.expectedFile ? 1 : 0);
        afx::SetMessageBoxHandler(std::move(previous));
    }
    std::remove(path.c_str());

    ByteDocument unchanged;
    EXPECT_TRUE(unchanged.SaveModified());  // nothing to ask
}

TEST(DocumentSavePromptTest, UpdatesReachEveryViewButTheSender)
{
    ByteDocument document;
    RecordingView first;
    RecordingView second;
    document.AddView(&first);
    document.AddView(&second);
    document.AddView(&first);
    document.UpdateAllViews(&first, 5);
    document.UpdateAllViews(nullptr, 6);
    document.RemoveView(&second);
    document.UpdateAllViews();
    EXPECT_EQ(first.hints, (std::vector<std::intptr_t>{6, 0}));
    EXPECT_EQ(second.hints, (std::vector<std::intptr_t>{5, 6}));
    document.SetPathName("C:\\data\\set.qvs");
    EXPECT_EQ(document.GetTitle(), "set.qvs");
}

}  // namespace
