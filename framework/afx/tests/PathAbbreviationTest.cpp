// Long paths in the File menu shortened as Windows programs show them.
#include "framework/afx/PathAbbreviation.h"
#include "framework/afx/RecentFileList.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PathAbbreviationTest, KeepsTheFrontAndTheFileNameWithDotsBetween)
{
    const struct {
        const char* path;
        std::size_t max;
        const char* shown;
    } cases[] = {
        // Fits: left whole.
        {"C:\\Sets\\Sample.qvs", 30, "C:\\Sets\\Sample.qvs"},
        {"Z:\\work\\wt\\dist\\x86_64\\samples\\Sample.qvs", 43, "Z:\\work\\wt\\dist\\x86_64\\samples\\Sample.qvs"},
        // The drive, the first folder, and as many of the last folders as fit.
        {"Z:\\work\\wt\\dist\\x86_64\\samples\\Sample.qvs", 30, "Z:\\work\\...\\samples\\Sample.qvs"},
        {"Z:\\work\\wt\\dist\\x86_64\\samples\\Sample.qvs", 29, "Z:\\work\\...\\Sample.qvs"},
        // No room for the first folder: the drive alone in front.
        {"C:\\Documents and Settings\\trader\\Sample.qvs", 25, "C:\\...\\trader\\Sample.qvs"},
        {"C:\\Documents and Settings\\trader\\Sample.qvs", 20, "C:\\...\\Sample.qvs"},
        // Not even that: the file name alone, however long.
        {"C:\\Documents and Settings\\trader\\A very long set name.qvs", 20, "A very long set name.qvs"},
        // Network paths keep server and share; forward slashes count as separators.
        {"\\\\server\\share\\sets\\2026\\december\\Sample.qvs", 34, "\\\\server\\share\\sets\\...\\Sample.qvs"},
        {"/home/trader/sets/2026/december/Sample.qvs", 30, "/home/.../december/Sample.qvs"},
        // Nothing between front and file to leave out.
        {"C:\\Folder With A Long Name\\Sample.qvs", 20, "C:\\Folder With A Long Name\\Sample.qvs"},
    };
    for (const auto& c : cases) {
        const std::string shown = CPathAbbreviation::Abbreviate(c.path, c.max);
        EXPECT_EQ(shown, c.shown) << c.path << " in " << c.max;
        const bool wholeOrFileName = shown == c.path || shown.find("...") == std::string::npos;
        EXPECT_TRUE(shown.size() <= c.max || wholeOrFileName) << shown;
    }
}

TEST(PathAbbreviationTest, TheRecentFileMenuShowsTheShortFormAndOpensTheWholePath)
{
    const std::string path = "Z:\\work\\wt-zorvuser\\dist\\x86_64\\samples\\R&D\\Sample.qvs";
    CRecentFileList list(4);
    list.Add(path);
    EXPECT_EQ(list.GetMenuText(0), "&1 Z:\\work\\...\\R&&D\\Sample.qvs");
    EXPECT_EQ(list[0], path);
}

}  // namespace
