#include "server/symbols/formulas/FormulaDll.h"

#include "framework/afx/MessageBox.h"
#include "server/symbols/formulas/Formula.h"
#include "server/symbols/formulas/FormulaLibrary.h"
#include "server/symbols/formulas/tests/FakeFormulaLibrary.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Folder = std::optional<std::string>;

class FormulaDllTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Install(Folder("C:\\Zorv"));
        afx::SetMessageBoxHandler([this](const std::string& text, unsigned) {
            boxes.push_back(text);
            return static_cast<int>(afx::kIdOk);
        });
    }
    void TearDown() override { afx::SetMessageBoxHandler(nullptr); }

    void Install(Folder folder)
    {
        fake = std::make_shared<CFakeFormulaLibrary>();
        CFormulaLibrary::Instance().Configure(fake, [folder] { return folder; });
    }

    std::shared_ptr<CFakeFormulaLibrary> fake;
    std::vector<std::string> boxes;
};

TEST_F(FormulaDllTest, TheLibraryIsLoadedOnceAndFreedWithTheLastBinding)
{
    {
        auto first = std::make_unique<CFormula>("AAA + 1");
        auto second = std::make_unique<CFormula>("BBB * 2");
        EXPECT_EQ(fake->loads, 1);
        EXPECT_EQ(fake->lastPath, "C:\\Zorv\\ZorvCalc.dll");
        first.reset();
        EXPECT_EQ(fake->unloads, 0);
    }
    EXPECT_EQ(fake->unloads, 1);
    EXPECT_EQ(CFormulaLibrary::Instance().GetBindingCount(), 0);
    CFormula third("1");
    EXPECT_EQ(fake->loads, 2);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(FormulaDllTest, LibraryPathIsBuiltFromAnAbsoluteFolderOnly)
{
    const std::pair<Folder, Folder> cases[] = {
        {Folder("C:\\Zorv"), Folder("C:\\Zorv\\ZorvCalc.dll")},
        {Folder("C:\\Zorv\\"), Folder("C:\\Zorv\\ZorvCalc.dll")},
        {Folder("Z:/build/zorvcalc"), Folder("Z:/build/zorvcalc\\ZorvCalc.dll")},
        {Folder("\\\\server\\share\\Zorv"), Folder("\\\\server\\share\\Zorv\\ZorvCalc.dll")},
        {Folder("Zorv"), std::nullopt},
        {Folder(".\\"), std::nullopt},
        {Folder("C:Zorv"), std::nullopt},
        {Folder("\\Zorv"), std::nullopt},
        {Folder(""), std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto& [folder, path] : cases) {
        EXPECT_EQ(CFormulaLibrary::BuildLibraryPath(folder), path) << folder.value_or("(none)");
    }
}

TEST_F(FormulaDllTest, TheInstallFolderIsChosenWithoutTheCurrentFolder)
{
    struct SCase {
        Folder registry, variable, program, chosen;
    };
    const SCase cases[] = {
        {Folder("C:\\Installed"), Folder("D:\\Start"), Folder("E:\\Program"), Folder("C:\\Installed")},
        {std::nullopt, Folder("D:\\Start"), Folder("E:\\Program"), Folder("D:\\Start")},
        {Folder("relative"), Folder("."), Folder("E:\\Program"), Folder("E:\\Program")},
        {Folder(""), std::nullopt, std::nullopt, std::nullopt},
        {Folder("zorv"), Folder(".\\"), std::nullopt, std::nullopt},
    };
    for (const SCase& c : cases) {
        EXPECT_EQ(CFormulaLibrary::ChooseFormulaLibraryFolder(c.registry, c.variable, c.program), c.chosen)
            << c.registry.value_or("(none)");
    }
}

TEST_F(FormulaDllTest, ARelativeOrMissingFolderLoadsNothing)
{
    for (const Folder& folder : {Folder("ZorvCalc"), Folder(), Folder(".")}) {
        Install(folder);
        boxes.clear();
        bool ok = true;
        {
            CFormulaDll binding(ok);
        }
        EXPECT_FALSE(ok);
        EXPECT_EQ(fake->loads, 0);
        EXPECT_EQ(boxes, std::vector<std::string>{"Unable to load functions!"});
    }
}

TEST_F(FormulaDllTest, MissingEntryPoints)
{
    struct SCase {
        const char* missing;
        bool ok;
    };
    for (const SCase& c : {SCase{"createobject", false}, SCase{"deleteobject", false}, SCase{"execute", true},
                           SCase{"getlasterror", true}}) {
        Install(Folder("C:\\Zorv"));
        fake->missing.insert(c.missing);
        boxes.clear();
        bool ok = !c.ok;
        CFormulaDll binding(ok);
        EXPECT_EQ(ok, c.ok) << c.missing;
        EXPECT_EQ(boxes.size(), c.ok ? 0u : 1u) << c.missing;
        // Any missing entry point makes every call fail.
        std::int32_t handle = 0;
        std::string errors;
        EXPECT_FALSE(binding.SetFormula(handle, "1", errors, nullptr)) << c.missing;
    }
}

TEST_F(FormulaDllTest, LibraryErrorsReachTheCaller)
{
    bool ok = false;
    CFormulaDll binding(ok);
    ASSERT_TRUE(ok);
    std::int32_t handle = 55;
    std::string errors;
    EXPECT_FALSE(binding.SetFormula(handle, "AAA +", errors, nullptr));
    EXPECT_EQ(handle, 0);
    EXPECT_EQ(errors, "Syntax error at position 6: a number, a symbol or \"(\" expected at the end of the formula");

    ASSERT_TRUE(binding.SetFormula(handle, "AAA.bid * 2", errors, nullptr));
    double result = 0.0;
    EXPECT_FALSE(binding.Execute(handle, result, errors, 0));
    EXPECT_EQ(errors, "Unable to get the value of \"AAA.bid\": the price callback returned -1");
    EXPECT_DOUBLE_EQ(result, 0.0);

    EXPECT_TRUE(binding.ClearFormula(handle, errors));
    EXPECT_FALSE(binding.ClearFormula(handle, errors));
    EXPECT_EQ(errors, "Unknown formula handle " + std::to_string(handle));
}

TEST_F(FormulaDllTest, DestroyingABindingDeletesItsObjects)
{
    {
        bool ok = false;
        CFormulaDll binding(ok);
        std::int32_t handle = 0;
        std::string errors;
        ASSERT_TRUE(binding.SetFormula(handle, "1", errors, nullptr));
        ASSERT_TRUE(binding.SetFormula(handle, "2", errors, nullptr));
        EXPECT_EQ(binding.GetHandleCount(), 2u);
        EXPECT_EQ(fake->calc.GetObjectCount(), 2u);
    }
    EXPECT_EQ(fake->calc.GetObjectCount(), 0u);
    EXPECT_EQ(fake->unloads, 1);
}

}  // namespace
