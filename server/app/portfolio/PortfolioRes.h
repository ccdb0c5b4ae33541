#pragma once

// Resources of the portfolio import's dialogs (portfolio.rc).
#define IDD_ORGS_IMPORT 179
#define IDD_ORGS_IMPORT_FILTER 184

#define IDC_PORTFOLIO_LIST 1030
#define IDC_IMPORT_MASK 1031
#define IDC_IMPORT_CATEGORY 1032
