#pragma once

#include "server/app/options/CommonPageValues.h"
#include "server/app/options/OptionSetPage.h"

// The "Common" page: reconnection, the symbol set loaded at start, the sort order and tracing.
class CZorvPropertyCommonPage : public COptionSetPage {
public:
    CZorvPropertyCommonPage();

protected:
    void ShowOptions(const COptionValues& options) override;
    void TakeOptions(COptionValues& options) override { m_values.ToOptions(options); }
    BOOL OnSetActive() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnButtonClicked(UINT id) override;

private:
    void EnableControls();
    void OnBrowse();

    SCommonPageValues m_values;
};
