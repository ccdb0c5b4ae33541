#include "framework/afx/Document.h"

#include "framework/afx/Archive.h"
#include "framework/afx/MessageBox.h"
#include "framework/testing/TestFolder.h"
#include "framework/afx/UserException.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Holds one number; refuses files whose number is negative, after telling the user.
class CNumberDocument : public CDocument {
public:
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar << value;
            return;
        }
        std::int32_t read = 0;
        ar >> read;
        if (read < 0) {
            AfxMessageBox("refused");
            throw CUserException();
        }
        value = read;
    }

    std::int32_t value = 0;
};

class DocumentTest : public testing::Test {
protected:
    void SetUp() override
    {
        folder = test_folder::Make("afx_document_" +
                                   std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        ASSERT_FALSE(folder.empty());
        afx::SetMessageBoxHandler([this](const std::string& text, unsigned) {
            boxes.push_back(text);
            return afx::kIdOk;
        });
    }
    void TearDown() override
    {
        afx::SetMessageBoxHandler(nullptr);
        test_folder::Remove(folder);
    }

    std::string PathOf(const std::string& name) const { return (folder / name).string(); }

    void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes)
    {
        ASSERT_TRUE(CDocument::ReplaceFileBytes(path, bytes));
    }

    std::filesystem::path folder;
    std::vector<std::string> boxes;
};

TEST_F(DocumentTest, SaveThenOpenRoundTripsAndTracksPathAndFlag)
{
    CNumberDocument doc;
    doc.value = 42;
    doc.SetModifiedFlag();
    ASSERT_TRUE(doc.DoSave(PathOf("a.bin")));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.GetPathName(), PathOf("a.bin"));
    EXPECT_FALSE(std::filesystem::exists(PathOf("a.bin.tmp")));

    CNumberDocument other;
    other.SetModifiedFlag();
    ASSERT_TRUE(other.OpenDocumentFile(PathOf("a.bin")));
    EXPECT_EQ(other.value, 42);
    EXPECT_FALSE(other.IsModified());
    EXPECT_EQ(other.GetPathName(), PathOf("a.bin"));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(DocumentTest, FailedSaveSaysSoKeepsFlagPathAndPreviousFile)
{
    CNumberDocument doc;
    doc.value = 7;
    ASSERT_TRUE(doc.DoSave(PathOf("keep.bin")));
    doc.value = 8;
    doc.SetModifiedFlag();

    EXPECT_FALSE(doc.DoSave(PathOf("missing-folder/x.bin")));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.GetPathName(), PathOf("keep.bin"));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Unable to save"), std::string::npos);

    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(CDocument::ReadFileBytes(PathOf("keep.bin"), bytes));
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{7, 0, 0, 0}));
}

TEST_F(DocumentTest, RefusedOrUnreadableFilesLeaveDocumentAndPathAsTheyWere)
{
    WriteFile(PathOf("good.bin"), {5, 0, 0, 0});
    WriteFile(PathOf("refused.bin"), {0xFF, 0xFF, 0xFF, 0xFF});
    WriteFile(PathOf("short.bin"), {1, 2});
    CNumberDocument doc;
    ASSERT_TRUE(doc.OpenDocumentFile(PathOf("good.bin")));
    doc.SetModifiedFlag();

    struct Case {
        const char* file;
        const char* box;
    };
    for (const Case& c : {Case{"refused.bin", "refused"}, Case{"short.bin", "damaged"}, Case{"none.bin", "Unable to open"}}) {
        SCOPED_TRACE(c.file);
        boxes.clear();
        EXPECT_FALSE(doc.OpenDocumentFile(PathOf(c.file)));
        EXPECT_EQ(doc.value, 5);
        EXPECT_EQ(doc.GetPathName(), PathOf("good.bin"));
        EXPECT_TRUE(doc.IsModified());
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].find(c.box), std::string::npos);
    }
}

TEST_F(DocumentTest, NewDocumentClearsPathAndFlag)
{
    CNumberDocument doc;
    doc.SetPathName("x");
    doc.SetModifiedFlag();
    ASSERT_TRUE(doc.NewDocument());
    EXPECT_TRUE(doc.GetPathName().empty());
    EXPECT_FALSE(doc.IsModified());
}

}  // namespace
