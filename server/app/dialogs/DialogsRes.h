#pragma once

// Resources of the small dialogs, the About box and the splash window (dialogs.rc).
#define IDD_ABOUTBOX 100
#define IDB_SPLASH 112
#define IDB_SPLASH_MARK 187
#define IDD_DLL 233
#define IDD_WARNING 252
#define IDD_APP 258
#define IDD_WAIT_APP 259
#define IDD_FIND_REPLACE 260

// About box.
#define IDC_MAIL_LINK 1008
#define IDC_WEB_LINK 1009
#define IDC_BUILD 1110
#define IDC_FORUM_LINK 1132

// External application and data filter DLL.
#define IDC_NAME 1006
#define IDC_BROWSE 1051
#define IDC_PATH 1108
#define IDC_MULTIPLE_INSTANCES 1124
#define IDC_WAIT_FOR_START 1134
#define IDC_PAUSE 1135

// Find and replace symbol.
#define IDC_FIND_VENDOR 1032
#define IDC_REPLACE_TS 1033
#define IDC_REPLACE_VENDOR 1034
#define IDC_FIND_TS_CHECK 1138
#define IDC_FIND_VENDOR_CHECK 1139
#define IDC_REPLACE_TS_CHECK 1140
#define IDC_REPLACE_VENDOR_CHECK 1141
#define IDC_FIND_TS 1142

// Warning and the wait dialog.
#define IDC_WARNING_TEXT 1122
#define IDC_WAIT_TEXT 1136
