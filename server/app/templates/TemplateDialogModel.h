#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class CCollectionTemplate;

// What the collection template dialog shows and keeps, without its window: the name and, for
// each quote field it offers, whether the field is fed and by which broker tick kind. The
// window copies the check boxes and the lists' selections in and out; this class decides what
// a template looks like in the dialog and what the dialog stores back.
class CTemplateDialogModel {
public:
    // One row of the dialog: its check box, its list of vendor fields and the quote field.
    struct SRow {
        int checkId;
        int listId;
        std::uint32_t tsField;
    };
    // One entry of the vendor-field lists; its item data is the tick kind.
    struct SVendorField {
        const char* text;
        std::uint32_t tickKind;
    };
    // A row as the user set it: checked or not, and the chosen tick kind (-1: no selection).
    struct SRowState {
        bool checked = false;
        std::int32_t tickKind = -1;
    };

    static constexpr std::size_t kRowCount = 12;
    static constexpr int kPrevDayCloseList = 1034;

    // In the dialog's order, top to bottom.
    static const std::array<SRow, kRowCount>& Rows();
    // The entries of one list: every list offers the same tick kinds, the previous day's close
    // list one more.
    static std::vector<SVendorField> VendorFields(int listId);

    // Takes the template's name and links; a link whose quote field has no row, or whose tick
    // kind the row's list does not offer, leaves the row's list without a selection.
    void Load(const CCollectionTemplate& source);
    // Replaces the template's name and links. Rows go in a fixed order, so when two rows chose
    // the same tick kind the later one keeps it (a tick kind feeds one field). A checked row
    // without a tick kind stores nothing.
    void Store(CCollectionTemplate& target) const;

    // True when OK may store the dialog; an empty name is refused with a message, since a
    // template without a name cannot be told apart in the grid or chosen for a symbol.
    static bool CheckOk(const std::string& name);

    std::string name;
    std::array<SRowState, kRowCount> rows;

private:
    static int RowOfField(std::uint32_t tsField);
    static bool ListOffers(int listId, std::uint32_t tickKind);
};
