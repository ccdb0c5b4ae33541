// The About box's texts and the crash report's file name.
#include "server/app/startup/AboutText.h"
#include "server/app/startup/CrashReportFile.h"
#include "server/app/startup/InstallFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(AboutText, TitleAndBuildFromTheVersionWords)
{
    EXPECT_EQ(CAboutText::Title(), "Quoriant RT 3.2 for IB");
    EXPECT_EQ(CAboutText::BuildText(0x00030002, 0x0007000B), "Build 3.2.7.11");
    EXPECT_EQ(CAboutText::BuildText(0xFFFF0000, 0x0000FFFF), "Build 65535.0.0.65535");
    EXPECT_EQ(CAboutText::FallbackModulePath("C:\\Zorv"), "C:\\Zorv\\zorv.exe");
    EXPECT_EQ(CAboutText::FallbackModulePath("C:\\Zorv\\"), "C:\\Zorv\\zorv.exe");
}

TEST(CrashReportFile, DateSeparatorsBecomeBlanks)
{
    EXPECT_EQ(CCrashReportFile::FileName("05/03/2024 14:30:07", 42), "Exception 05 03 2024 14 30 07 42.txt");
    EXPECT_EQ(CCrashReportFile::FileName("2024-03-05 14:30:07", 7), "Exception 2024-03-05 14 30 07 7.txt");
}

TEST(InstallFolder, ProgramsComeOnlyFromAFullInstallPath)
{
    EXPECT_EQ(CInstallFolder::ProgramPath("C:\\Zorv", "grommet.exe"), "C:\\Zorv\\grommet.exe");
    EXPECT_EQ(CInstallFolder::ProgramPath("C:\\Zorv\\", "grommet.exe"), "C:\\Zorv\\grommet.exe");
    EXPECT_EQ(CInstallFolder::ProgramPath("-1", "grommet.exe"), std::nullopt);
    EXPECT_EQ(CInstallFolder::ProgramPath("Zorv", "grommet.exe"), std::nullopt);
    EXPECT_EQ(CInstallFolder::Resolve("C:\\Zorv", "D:\\x.exe"), "D:\\x.exe");
    EXPECT_EQ(CInstallFolder::Resolve("C:\\Zorv", "\\\\server\\x.exe"), "\\\\server\\x.exe");
    EXPECT_EQ(CInstallFolder::Resolve("C:\\Zorv", "bin\\x.exe"), "C:\\Zorv\\bin\\x.exe");
    EXPECT_EQ(CInstallFolder::Resolve("C:\\Zorv", "\\bin\\x.exe"), "C:\\Zorv\\bin\\x.exe");
    EXPECT_EQ(CInstallFolder::Resolve("-1", "bin\\x.exe"), std::nullopt);
}

}  // namespace
