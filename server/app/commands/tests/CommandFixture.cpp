#include "server/app/commands/tests/CommandFixture.h"

#include "framework/afx/MessageBox.h"
#include "server/app/views/tests/AddComposite.h"

void CommandFixture::SetUp()
{
    DocumentFixture::SetUp();
    afx::SetMessageBoxHandler([this](const std::string& text, unsigned style) {
        boxes.push_back(text);
        if (!answers.empty()) {
            const int answer = answers.front();
            answers.pop_front();
            return answer;
        }
        return (style & 0xF) == afx::kMbYesNo ? int(afx::kIdYes) : int(afx::kIdOk);
    });
    doc->AddView(&view);
}

void CommandFixture::TearDown()
{
    doc->RemoveView(&view);
    DocumentFixture::TearDown();
}

void CommandFixture::AddSymbols(std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        ASSERT_TRUE(doc->AddSymbol(Symbol(name, std::string(name) + ".V")));
    }
}

void CommandFixture::Collect(const std::string& name)
{
    CSymbolConfig symbol;
    ASSERT_TRUE(doc->GetSymbol(name, symbol));
    int done = 0;
    ASSERT_TRUE(doc->RequestSymbol(symbol, done));
}

CFormulaSymbol& CommandFixture::AddComposite(const std::string& name, const std::string& formula)
{
    return AddCompositeTo(*doc, name, formula);
}

std::string CommandFixture::Names() const
{
    std::string names;
    for (const CSymbolConfig& symbol : doc->GetSymbols()) {
        names += (names.empty() ? "" : ",") + symbol.tsSymbol;
    }
    return names;
}
