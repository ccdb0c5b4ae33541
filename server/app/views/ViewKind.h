#pragma once

// The three grid views of the main frame's right pane.
enum class EViewKind {
    quotes,     // CZorvQuotesView: the symbols with their latest quotes
    composite,  // CZorvCompQuotesView: the composite symbols
    templates,  // CZorvCollectionTemplatesView: the collection templates
};
