#include "server/app/templates/TemplateDialogModel.h"

#include "framework/afx/MessageBox.h"
#include "server/symbols/config/CollectionTemplate.h"

namespace {

// Rows in the dialog's order: trade price, trade volume, cumulative volume, ask, bid, open,
// high, low, ask size, bid size, previous day's close, net change.
const std::array<CTemplateDialogModel::SRow, CTemplateDialogModel::kRowCount> kRows = {{
    {1003, 1011, 32768},
    {1004, 1020, 32},
    {1005, 1021, 16},
    {1006, 1022, 8192},
    {1007, 1023, 16384},
    {1008, 1024, 1024},
    {1009, 1025, 4096},
    {1010, 1026, 2048},
    {1029, 1030, 2},
    {1031, 1032, 4},
    {1033, 1034, 256},
    {1035, 1036, 128},
}};

// The order OK stores the rows in, by quote field: ask, bid, ask size, bid size, trade price,
// trade volume, cumulative volume, open, high, low, net change, previous day's close.
const std::uint32_t kStoreOrder[CTemplateDialogModel::kRowCount] = {8192, 16384, 2,    4,    32768, 32,
                                                                    16,   1024,  4096, 2048, 128,   256};

const CTemplateDialogModel::SVendorField kCommonFields[] = {
    {"Trade price", 4}, {"Trade volume", 5}, {"Trade session volume", 8}, {"Ask", 2}, {"Ask size", 3},
    {"Bid", 1},         {"Bid size", 0},     {"Open", 14},                {"High", 6}, {"Low", 7},
};
const CTemplateDialogModel::SVendorField kPrevDayClose = {"Prev. Day Close", 9};

}  // namespace

const std::array<CTemplateDialogModel::SRow, CTemplateDialogModel::kRowCount>& CTemplateDialogModel::Rows()
{
    return kRows;
}

std::vector<CTemplateDialogModel::SVendorField> CTemplateDialogModel::VendorFields(int listId)
{
    std::vector<SVendorField> fields(std::begin(kCommonFields), std::end(kCommonFields));
    if (listId == kPrevDayCloseList) {
        fields.push_back(kPrevDayClose);
    }
    return fields;
}

int CTemplateDialogModel::RowOfField(std::uint32_t tsField)
{
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        if (kRows[i].tsField == tsField) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool CTemplateDialogModel::ListOffers(int listId, std::uint32_t tickKind)
{
    for (const SVendorField& field : VendorFields(listId)) {
        if (field.tickKind == tickKind) {
            return true;
        }
    }
    return false;
}

void CTemplateDialogModel::Load(const CCollectionTemplate& source)
{
    name = source.name;
    rows = {};
    for (int i = 0; i < source.GetLinkCount(); ++i) {
        CCollectionTemplate::vendorLink link;
        if (!source.GetLinkAt(i, link)) {
            continue;
        }
        const int row = RowOfField(link.tsField);
        if (row < 0) {
            continue;
        }
        SRowState& state = rows[static_cast<std::size_t>(row)];
        state.checked = true;
        state.tickKind = ListOffers(kRows[static_cast<std::size_t>(row)].listId, link.vendorField)
                             ? static_cast<std::int32_t>(link.vendorField)
                             : -1;
    }
}

void CTemplateDialogModel::Store(CCollectionTemplate& target) const
{
    target.name = name;
    target.links.clear();
    for (std::uint32_t field : kStoreOrder) {
        const SRowState& state = rows[static_cast<std::size_t>(RowOfField(field))];
        if (!state.checked || state.tickKind < 0) {
            continue;
        }
        const auto kind = static_cast<std::uint32_t>(state.tickKind);
        target.links[kind] = CCollectionTemplate::vendorLink{field, kind};
    }
}

bool CTemplateDialogModel::CheckOk(const std::string& templateName)
{
    if (templateName.empty()) {
        AfxMessageBox("Template name field is empty!");
        return false;
    }
    return true;
}
