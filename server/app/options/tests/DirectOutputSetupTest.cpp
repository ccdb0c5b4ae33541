// Activating and deactivating the direct-output interface without windows: what is asked,
// written and called, and every failure told to the user.
#include "server/app/dialogs/tests/MessageBoxRecorder.h"
#include "server/app/options/DirectOutputSetup.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

class CFakeSetupSystem : public ISetupSystem {
public:
    std::optional<std::string> ReadProgramFilesDir() override { return programFiles; }
    bool WriteTemplateFile(const std::string& value) override
    {
        calls.push_back("template " + value);
        return writeWorks;
    }
    SCall InstallLom(const std::string& folder) override
    {
        calls.push_back("install " + folder);
        return install;
    }
    SCall UnInstallLom() override
    {
        calls.push_back("uninstall");
        return uninstall;
    }
    std::string SetupLibraryPath() override { return "C:\\Zorv\\Setup.dll"; }

    std::optional<std::string> programFiles = std::string("C:\\Program Files");
    bool writeWorks = true;
    SCall install{true, 1};
    SCall uninstall{true, 1};
    Texts calls;
};

TEST(DirectOutput, ActivateAsksThenWritesTheTemplateAndCallsTheInstaller)
{
    const std::string sdk = "C:\\Program Files\\Parvell\\Lomberg SDK\\";
    struct Case {
        const char* what;
        int answer;
        std::optional<std::string> programFiles;
        bool writeWorks;
        ISetupSystem::SCall install;
        int result;
        Texts calls;
        std::size_t reports;  // boxes after the question
    };
    const Case cases[] = {
        {"declined", afx::kIdCancel, "C:\\Program Files", true, {true, 1}, 0, {}, 0},
        {"installed", afx::kIdOk, "C:\\Program Files", true, {true, 1}, 1,
         {"template " + sdk + "Template.tgs", "install " + sdk}, 0},
        {"no Program Files", afx::kIdOk, std::nullopt, true, {true, 1}, 0, {}, 1},
        {"empty Program Files", afx::kIdOk, std::string(), true, {true, 1}, 0, {}, 1},
        {"write fails, install goes on", afx::kIdOk, "C:\\Program Files", false, {true, 1}, 1,
         {"template " + sdk + "Template.tgs", "install " + sdk}, 1},
        {"installer refuses", afx::kIdOk, "C:\\Program Files", true, {true, 0}, 0,
         {"template " + sdk + "Template.tgs", "install " + sdk}, 1},
        {"no library", afx::kIdOk, "C:\\Program Files", true, {false, 0}, 0,
         {"template " + sdk + "Template.tgs", "install " + sdk}, 1},
    };
    for (const Case& c : cases) {
        CFakeSetupSystem system;
        system.programFiles = c.programFiles;
        system.writeWorks = c.writeWorks;
        system.install = c.install;
        CMessageBoxRecorder boxes;
        boxes.answers = {c.answer};
        EXPECT_EQ(CDirectOutputSetup(system).ActivateDirectOutput(), c.result) << c.what;
        EXPECT_EQ(system.calls, c.calls) << c.what;
        ASSERT_EQ(boxes.boxes.size(), 1 + c.reports) << c.what;
        // OK / Cancel with Cancel the default button.
        EXPECT_EQ(boxes.boxes[0].style & 0x10F, afx::kMbOkCancel | 0x100u) << c.what;
        EXPECT_NE(boxes.boxes[0].text.find("GlobalServer"), std::string::npos);
    }
}

TEST(DirectOutput, DeactivateCallsAtOnceAndReportsFailures)
{
    const std::pair<ISetupSystem::SCall, std::vector<std::string>> cases[] = {
        {{true, 1}, {}},
        {{true, 0}, {"The direct output interface could not be deactivated."}},
        {{false, 0}, {"The setup library could not be loaded from C:\\Zorv\\Setup.dll."}},
    };
    for (const auto& [call, texts] : cases) {
        CFakeSetupSystem system;
        system.uninstall = call;
        CMessageBoxRecorder boxes;
        EXPECT_EQ(CDirectOutputSetup(system).DeactivateDirectOutput(), texts.empty() ? 1 : 0);
        EXPECT_EQ(system.calls, Texts{"uninstall"});
        EXPECT_EQ(boxes.Texts(), texts);
    }
}

}  // namespace
