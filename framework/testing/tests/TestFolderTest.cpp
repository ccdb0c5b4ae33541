// The guard of every deletion in the tests: only inside a folder the test program made under
// the temporary folder. Paths built wrong are refused, whatever lies behind them.
#include "framework/testing/TestFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;

void WriteFile(const fs::path& path)
{
    std::ofstream(path) << "keep";
}

// The working folder for one test, the old one back afterwards.
class CWorkingFolder {
public:
    explicit CWorkingFolder(const fs::path& folder) : m_previous(fs::current_path()) { fs::current_path(folder); }
    ~CWorkingFolder()
    {
        std::error_code ignored;
        fs::current_path(m_previous, ignored);
    }
    CWorkingFolder(const CWorkingFolder&) = delete;
    CWorkingFolder& operator=(const CWorkingFolder&) = delete;

private:
    fs::path m_previous;
};

class TestFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_own = test_folder::Make("test-folder-test");
        ASSERT_FALSE(m_own.empty());
    }
    void TearDown() override { EXPECT_TRUE(test_folder::Remove(m_own)); }

    fs::path m_own;
};

// Only the paths are judged here: nothing is deleted, as a guard that let one of them through
// must not cost the machine its files.
TEST_F(TestFolderTest, OnlyPathsInsideAFolderTheProgramMadeMayBeDeleted)
{
    const fs::path temp = fs::temp_directory_path();
    const std::string separator(1, fs::path::preferred_separator);
    const struct {
        const char* what;
        fs::path path;
    } refused[] = {
        {"empty", ""},
        {"the working folder", "."},
        {"the working folder, with a separator", "." + separator},
        {"a relative folder", "sub"},
        {"a relative folder, with a separator", "sub" + separator},
        {"a drive root", "Y:\\"},
        {"the drive of the machine's root under Wine", "Z:\\"},
        {"the root", fs::current_path().root_path()},
        {"the temporary folder", temp},
        {"the temporary folder, with a separator", temp / ""},
        {"the temporary folder, by a detour", m_own / ".."},
        {"a folder outside the temporary folder", fs::current_path()},
        {"above the temporary folder", temp.parent_path()},
        {"a folder under the temporary folder that the test did not make", temp / "someone-elses"},
        {"beside the test's own folder", m_own / ".." / "someone-elses"},
        {"a folder named like the test's own", fs::path(m_own.string() + "0")},
    };
    for (const auto& c : refused) {
        EXPECT_NE(test_folder::WhyNotDeletable(c.path), "") << c.what << ": " << c.path.string();
    }
    const struct {
        const char* what;
        fs::path path;
    } allowed[] = {
        {"the test's own folder", m_own},
        {"the test's own folder, with a separator", m_own / ""},
        {"a file in it", m_own / "file.txt"},
        {"a folder in it", m_own / "sub" / "deeper"},
        {"a folder in it, by a detour", m_own / "sub" / ".." / "other"},
    };
    for (const auto& c : allowed) {
        EXPECT_EQ(test_folder::WhyNotDeletable(c.path), "") << c.what << ": " << c.path.string();
    }
}

// What a slip costs: relative paths taken from the working folder delete nothing there.
TEST_F(TestFolderTest, RelativePathsDeleteNothingInTheWorkingFolder)
{
    // The working folder is a folder of the test's own, so a guard that fails costs nothing.
    const fs::path work = m_own / "work";
    fs::create_directories(work / "sub");
    WriteFile(work / "keep.txt");
    WriteFile(work / "sub" / "keep.txt");
    CWorkingFolder in(work);
    const std::string separator(1, fs::path::preferred_separator);
    for (const std::string& path : {std::string(), std::string("."), "." + separator, std::string("sub"), "sub" + separator}) {
        EXPECT_FALSE(test_folder::Clear(path)) << path;
        EXPECT_FALSE(test_folder::Remove(path)) << path;
    }
    EXPECT_TRUE(fs::exists(work / "keep.txt"));
    EXPECT_TRUE(fs::exists(work / "sub" / "keep.txt"));
}

TEST_F(TestFolderTest, ClearEmptiesTheFolderAndRemoveTakesItAway)
{
    fs::create_directories(m_own / "sub");
    WriteFile(m_own / "a.txt");
    WriteFile(m_own / "sub" / "b.txt");
    EXPECT_TRUE(test_folder::Clear(m_own));
    EXPECT_TRUE(fs::is_directory(m_own));
    EXPECT_TRUE(fs::is_empty(m_own));
    const fs::path second = test_folder::Make("test-folder-test");
    ASSERT_FALSE(second.empty());
    EXPECT_NE(second, m_own);  // each call makes a folder of its own
    WriteFile(second / "c.txt");
    EXPECT_TRUE(test_folder::Remove(second));
    EXPECT_FALSE(fs::exists(second));
    EXPECT_TRUE(test_folder::Remove(second));  // already gone
}

TEST(TestFolderMake, TakesOnlyAPlainFolderName)
{
    for (const char* name : {"", ".", "..", "a/b", "a\\b", "C:x"}) {
        EXPECT_TRUE(test_folder::Make(name).empty()) << name;
    }
}

}  // namespace
