#pragma once

#include "framework/afx/ViewBase.h"
#include "server/app/commands/CommandDialogs.h"
#include "server/app/commands/FrameRefresh.h"
#include "server/symbols/document/tests/DocumentFixture.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

// Stand-ins for what the commands open: each answers through a settable function and counts
// its calls.
struct CFakeSymbolSheet : ISymbolSheet {
    std::function<bool(CSymbolConfig&)> answer = [](CSymbolConfig&) { return false; };
    int calls = 0;
    bool Edit(CSymbolConfig& symbol) override { return ++calls, answer(symbol); }
};

struct CFakeCompositeSheet : ICompositeSheet {
    std::function<bool(CFormulaSymbol&)> answer = [](CFormulaSymbol&) { return false; };
    std::vector<std::string> offered;
    int calls = 0;
    bool Edit(CFormulaSymbol& symbol, const std::vector<std::string>& names) override
    {
        offered = names;
        return ++calls, answer(symbol);
    }
};

struct CFakeTemplateDialog : ITemplateDialog {
    std::function<bool(CCollectionTemplate&)> answer = [](CCollectionTemplate&) { return false; };
    int calls = 0;
    bool Edit(CCollectionTemplate& edited) override { return ++calls, answer(edited); }
};

struct CFakeRefresh : IFrameRefresh {
    std::vector<int> quoteRows;
    std::vector<int> templateRows;
    void RefreshQuoteRow(int gridRow) override { quoteRows.push_back(gridRow); }
    void RefreshTemplateRow(int row) override { templateRows.push_back(row); }
};

struct CCountingView : CViewBase {
    int updates = 0;
    void OnUpdate(CViewBase*, std::intptr_t, void*) override { ++updates; }
};

// The document fixture with its message boxes answered from a queue (Yes or OK when empty)
// and a view that counts the document's updates.
class CommandFixture : public DocumentFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    void AddSymbols(std::initializer_list<const char*> names);
    void Collect(const std::string& name);
    CFormulaSymbol& AddComposite(const std::string& name, const std::string& formula);
    std::string Names() const;

    std::deque<int> answers;
    CCountingView view;
    CFakeRefresh refresh;
};
