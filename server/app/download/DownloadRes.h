#pragma once

// Resources of the download dialogs and the option pages (download.rc).
#define IDD_MULTIPLY_SYMBOL 163
#define IDD_EXPORT_TEXT 162
#define IDD_EXPORT_DATA 263
#define IDD_EXPORT_DIRECT 265
// The group operations' settings; their controls are the symbol sheet's pages' (SymbolSheetRes.h).
#define IDD_MULTIPLY_DATA 200
#define IDD_MULTIPLY_CONNECTION 201

#define IDC_SELECT_ALL 4
#define IDC_SYMBOL_LIST 1010

#define IDC_OUTPUT_FOLDER 1031
#define IDC_ZONE 1032
#define IDC_DIGITS 1038
#define IDC_SEPARATOR 1039
#define IDC_BROWSE_FOLDER 1051
#define IDC_METASTOCK 1144
#define IDC_DEFAULT_FORMAT 1145
#define IDC_ONE_DAY 1146
#define IDC_RECORD_TYPE 1147
#define IDC_FIVE_MINUTES 1148
#define IDC_ONE_MINUTE 1149
#define IDC_ONE_TICK 1150
#define IDC_DAYS_BACK 1151
#define IDC_CONVERT_UTC 1152
#define IDC_ADD_SECONDS 1153
#define IDC_SECONDS 1154
#define IDC_DAYS_BACK_LABEL 1156
#define IDC_AS_TRADE 1157
#define IDC_RTH 1158
#define IDC_RANGE_DAYS 1159
#define IDC_RANGE_DATES 1160
#define IDC_FIRST_DATE 1161
#define IDC_LAST_DATE 1162
#define IDC_TO_LABEL 1163
#define IDC_RECORD_TYPE_LABEL 1165
