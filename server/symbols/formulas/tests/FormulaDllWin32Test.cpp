// The binding with the Windows loader and the built ZorvCalc.dll.
#include "server/symbols/formulas/FormulaDll.h"

#include "framework/afx/MessageBox.h"
#include "server/symbols/formulas/FormulaLibrary.h"
#include "server/symbols/formulas/Win32FormulaLibraryLoader.h"
#include "server/symbols/formulas/tests/CompositeBench.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class FormulaDllWin32 : public ::testing::Test {
protected:
    void SetUp() override
    {
        afx::SetMessageBoxHandler([this](const std::string& text, unsigned) {
            boxes.push_back(text);
            return static_cast<int>(afx::kIdOk);
        });
    }
    void TearDown() override
    {
        afx::SetMessageBoxHandler(nullptr);
        formulatest::InstallFormulaLibrary();
    }

    std::vector<std::string> boxes;
};

TEST_F(FormulaDllWin32, LoadsByFullPathAndFreesWithTheLastBinding)
{
    formulatest::InstallFormulaLibrary();
    {
        bool ok = false;
        CFormulaDll binding(ok);
        EXPECT_TRUE(ok);
        EXPECT_NE(GetModuleHandleA("ZorvCalc.dll"), nullptr);
        std::int32_t handle = 0;
        std::string errors;
        EXPECT_FALSE(binding.SetFormula(handle, "1 +", errors, nullptr));
        EXPECT_NE(errors.find("Syntax error"), std::string::npos) << errors;
    }
    EXPECT_EQ(GetModuleHandleA("ZorvCalc.dll"), nullptr);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(FormulaDllWin32, ARelativeInstallPathNeverLoadsFromTheCurrentFolder)
{
    char previous[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, previous);
    ASSERT_TRUE(SetCurrentDirectoryA(ZORVCALC_FOLDER));  // ZorvCalc.dll lies right here
    for (const char* folder : {".", "", ".\\"}) {
        boxes.clear();
        CFormulaLibrary::Instance().Configure(std::make_shared<CWin32FormulaLibraryLoader>(),
                                              [folder] { return std::optional<std::string>(folder); });
        bool ok = true;
        {
            CFormulaDll binding(ok);
            EXPECT_EQ(GetModuleHandleA("ZorvCalc.dll"), nullptr) << folder;
        }
        EXPECT_FALSE(ok) << folder;
        EXPECT_EQ(boxes, std::vector<std::string>{"Unable to load functions!"}) << folder;
    }
    SetCurrentDirectoryA(previous);
}

}  // namespace
