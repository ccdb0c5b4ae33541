#pragma once

#include "framework/afx/PropertyPage.h"
#include "server/app/options/ExternalPrograms.h"
#include "server/app/options/OptionsList.h"

// The "External programs" page: the programs started with the server, added, edited and
// deleted with the program dialog. The programs write their values to the registry when the
// page goes with the sheet.
class CZorvPropertyExternalPage : public CPropertyPage {
public:
    explicit CZorvPropertyExternalPage(IProgramsStore& store);

protected:
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnButtonClicked(UINT id) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    void FillList();
    void AddProgram();
    void EditProgram();
    void DeleteProgram();
    // Indexes of the programs of the selected rows, first to last.
    std::vector<std::size_t> SelectedPrograms() const;

    CExternalPrograms m_programs;
    COptionsList m_list;
};
