#pragma once

// Selects CDataFeedClient::UnadviseSymbols; it carries nothing the operation reads.
class CUnadviseSymbolInfo {};
