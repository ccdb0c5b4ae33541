#pragma once

// Selects CDataFeedClient::AdviseSymbols; it carries nothing the operation reads.
class CAdviseSymbolInfo {};
