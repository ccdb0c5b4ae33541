#include "framework/controls/CrashFileName.h"
#include "framework/controls/CrashReportText.h"
#include "framework/controls/LinkPolicy.h"

#include <gtest/gtest.h>

using namespace controls;

TEST(LinkPolicy, OnlyWebAndMailTargetsAreOpened)
{
    struct Case {
        const char* url;
        bool openable;
    };
    const Case cases[] = {
        {"http://example.invalid/", true},
        {"HTTPS://example.invalid/forum", true},
        {"mailto:support@example.invalid?subject=Quoriant RT", true},
        {"http://", false},
        {"mailto:", false},
        {"file:///C:/Windows/System32/calc.exe", false},
        {"C:\\Windows\\System32\\cmd.exe", false},
        {"javascript:alert(1)", false},
        {" http://example.invalid/", false},
        {"http://example.invalid/\r\nx", false},
        {"", false},
        {"ftp://example.invalid/", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LinkPolicy::IsOpenable(c.url), c.openable) << c.url;
    }
}

TEST(CrashReportText, ReasonNamesTheCodeAddressModuleAndAccess)
{
    EXPECT_EQ(CrashReportText::ExceptionName(0xC0000094u), "EXCEPTION_INT_DIVIDE_BY_ZERO");
    EXPECT_EQ(CrashReportText::ExceptionName(0x12345678u), "Unknown exception");
    EXPECT_EQ(CrashReportText::FaultReason(0xC0000005u, 0x401000, "C:\\zorv\\zorv.exe", {1, 0x10}),
              "EXCEPTION_ACCESS_VIOLATION (0xC0000005) at 0x0000000000401000 in C:\\zorv\\zorv.exe, "
              "writing address 0x0000000000000010");
    // Too little information for an access violation: no access part, no out-of-range read.
    EXPECT_EQ(CrashReportText::FaultReason(0xC0000005u, 0x10, "", {0}),
              "EXCEPTION_ACCESS_VIOLATION (0xC0000005) at 0x0000000000000010");
}

TEST(CrashReportText, ComposeJoinsReasonRegistersAndStackWithCrLf)
{
    EXPECT_EQ(CrashReportText::Compose("R", "G", {"a", "b", "c"}), "R\r\nG\r\na\r\nb\r\nc");
    EXPECT_EQ(CrashReportText::Compose("R", "G", {}), "R\r\nG\r\n");
}

TEST(CrashFileName, DefaultNameHasOnlyFileNameCharactersAndJoinAddsOneBackslash)
{
    const std::string name = CrashFileName::Default({2024, 3, 9, 7, 5, 4, 42});
    EXPECT_EQ(name, "Exception 2024-03-09 07-05-04 42.txt");
    EXPECT_EQ(name.find_first_of("/\\:;*?\"'<>|"), std::string::npos);
    EXPECT_EQ(CrashFileName::Join("C:\\zorv", "a.txt"), "C:\\zorv\\a.txt");
    EXPECT_EQ(CrashFileName::Join("C:\\zorv\\", "a.txt"), "C:\\zorv\\a.txt");
    EXPECT_EQ(CrashFileName::Join("", "a.txt"), "a.txt");
}
