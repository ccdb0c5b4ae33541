#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CFormula;

// What the price-type formula dialog and the symbol chooser decide without their windows.
class CFormulaDialogRules {
public:
    // A field a symbol node of the chooser offers: its text and the library's field code.
    struct SField {
        std::string text;
        std::int32_t code;
    };

    // The price types the formula dialog offers, in the order it adds them, less `used`.
    static std::vector<std::uint32_t> PriceTypeChoices(const std::vector<std::uint32_t>& used);

    // OK of the formula dialog: the text must verify (silently but for its errors); then the
    // formula takes it and the selected price type becomes the answer. False keeps the dialog.
    static bool Accept(const std::string& text, const std::vector<std::string>& names,
                       std::optional<std::uint32_t> selectedType, CFormula& formula, std::uint32_t& priceType,
                       bool trace);

    // The fields under each symbol of the chooser, sorted by text.
    static std::vector<SField> ChooserFields();
    // What choosing a node inserts: a bare symbol where only symbols may be chosen, else a
    // symbol's field as "symbol.keyword". Empty when the node may not be chosen. Symbol nodes
    // carry -1, field nodes their code.
    static std::string ChooserResult(bool symbolsOnly, std::int32_t nodeData, const std::string& nodeText,
                                     const std::string& parentText);

    // The text with [start, end) replaced by `insert`; `caret` is set right after it. Positions
    // past the text are clamped.
    static std::string InsertText(const std::string& text, int start, int end, const std::string& insert, int& caret);
};
