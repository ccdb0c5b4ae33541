#include "server/symbols/formulas/tests/CompositeBench.h"

#include "framework/afx/MessageBox.h"

#include <memory>

namespace formulatest {

CCompositeBench::CCompositeBench() : engine([this] { return now; })
{
    InstallFormulaLibrary();
    afx::SetMessageBoxHandler([this](const std::string& text, unsigned) {
        boxes.push_back(text);
        return static_cast<int>(afx::kIdOk);
    });
}

CCompositeBench::~CCompositeBench()
{
    engine.RemoveAllSymbols();
    afx::SetMessageBoxHandler(nullptr);
}

CFormulaEngine::RecordLookup CCompositeBench::Lookup()
{
    return [this](const std::string& symbol) -> CTradeDataRecordDword* {
        const auto it = collected.find(symbol);
        return it != collected.end() ? &it->second : nullptr;
    };
}

bool CCompositeBench::Receive(const std::string& symbol, const SFields& fields)
{
    CTradeDataRecordDword& q = collected[symbol];
    q.m_symbol = symbol;
    q.m_fieldMask = 0;
    q.m_secondMask = 0;
    const std::pair<std::uint32_t, double> prices[] = {
        {CTradeDataRecordDword::askBit, fields.ask},
        {CTradeDataRecordDword::bidBit, fields.bid},
        {CTradeDataRecordDword::tradePriceBit, fields.trade},
        {CTradeDataRecordDword::previousCloseBit, fields.previousClose},
    };
    for (const auto& [bit, value] : prices) {
        if (value != 0.0) {
            q.SetFieldByMask(bit, 0, value);
        }
    }
    if (fields.askSize != 0) {
        q.SetFieldByMask(CTradeDataRecordDword::askSizeBit, fields.askSize, fields.askSize);
    }
    if (fields.bidSize != 0) {
        q.SetFieldByMask(CTradeDataRecordDword::bidSizeBit, fields.bidSize, fields.bidSize);
    }
    const std::vector<CTradeDataRecordDword> batch{q};
    return engine.ProcessQuotes(batch, Lookup());
}

CFormulaSymbol& CCompositeBench::AddCommon(const std::string& name, const std::string& text, std::uint32_t calcMode)
{
    auto symbol = std::make_unique<CFormulaSymbol>();
    symbol->tsSymbol = name;
    symbol->formulaMode = 0;
    symbol->commonText = text;
    symbol->calcMode = calcMode;
    symbol->AddFormula(CFormulaSymbol::kCommonFormulaKey, text);
    CFormulaSymbol& added = *symbol;
    engine.AddSymbol(std::move(symbol));
    return added;
}

CFormulaSymbol& CCompositeBench::AddPerType(const std::string& name, const std::map<std::uint32_t, std::string>& texts,
                                            std::uint32_t calcMode)
{
    auto symbol = std::make_unique<CFormulaSymbol>();
    symbol->tsSymbol = name;
    symbol->formulaMode = 1;
    symbol->calcMode = calcMode;
    for (const auto& [key, text] : texts) {
        symbol->AddFormula(key, text);
    }
    CFormulaSymbol& added = *symbol;
    engine.AddSymbol(std::move(symbol));
    return added;
}

}  // namespace formulatest
