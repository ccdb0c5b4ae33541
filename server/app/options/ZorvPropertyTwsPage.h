#pragma once

#include "server/app/options/OptionSetPage.h"
#include "server/app/options/TwsPageValues.h"

// The TWS page: the connection to TWS, tracing, the single-size filter, and the buttons that
// activate and deactivate the direct-output interface through the setup library.
class CZorvPropertyTwsPage : public COptionSetPage {
public:
    CZorvPropertyTwsPage();

protected:
    void ShowOptions(const COptionValues& options) override { m_values = STwsPageValues::FromOptions(options); }
    void TakeOptions(COptionValues& options) override { m_values.ToOptions(options); }
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnButtonClicked(UINT id) override;

private:
    STwsPageValues m_values;
};
