#pragma once

// Resources of the options sheet and its four pages (options.rc).
#define IDS_OPTIONS_CAPTION 110
#define IDD_OPTIONS_COMMON 111
#define IDD_OPTIONS_DLL 232
#define IDD_OPTIONS_EXTERNAL 255
#define IDD_OPTIONS_TWS 261

// Common.
#define IDC_DEFAULT_CFG 1031
#define IDC_RECONNECT 1049
#define IDC_AUTO_LOAD 1050
#define IDC_BROWSE_CFG 1051
#define IDC_AUTO_CONNECT 1052
#define IDC_SORT_VENDOR 1053
#define IDC_NOTIFY 1055
#define IDC_SORT_TS 1056
#define IDC_COMMON_DEBUG 1143

// Data filter DLLs and external programs.
#define IDC_OPTIONS_LIST 1033
#define IDC_LIST_ADD 1054
#define IDC_LIST_EDIT 1072
#define IDC_LIST_DELETE 1074

// TWS.
#define IDC_TWS_DEBUG 1017
#define IDC_REJECT_SINGLE_SIZE 1018
#define IDC_TWS_HOST 1112
#define IDC_TWS_PORT 1113
#define IDC_CLIENT_ID 1114
#define IDC_ACTIVATE 1155
#define IDC_DEACTIVATE 1156
