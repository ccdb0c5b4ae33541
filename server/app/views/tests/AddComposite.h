#pragma once

#include "server/symbols/document/QuoriantRTDoc.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// Adds a composite symbol with one formula for all price types to the document's engine.
inline CFormulaSymbol& AddCompositeTo(CQuoriantRTDoc& document, const std::string& name, const std::string& formula)
{
    auto symbol = std::make_unique<CFormulaSymbol>();
    symbol->tsSymbol = name;
    symbol->AddFormula(CFormulaSymbol::kCommonFormulaKey, formula);
    CFormulaSymbol& added = *symbol;
    EXPECT_TRUE(document.GetFormulaEngine().AddSymbol(std::move(symbol)));
    return added;
}
