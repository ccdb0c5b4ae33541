#pragma once

// Resource and command ids of zorv.exe. Plain #defines, so the resource scripts include this
// header as well as the C++ code. The framework's own ids (ID_FILE_NEW, ID_APP_EXIT, the
// keyboard indicators...) come from framework/afx/AfxRes.h.

// The main frame: menu, accelerators, icon, file tool bar and the document strings.
#define IDR_MAINFRAME 128

// Pop-up menus of the views and of the tray icon.
#define IDR_QUOTES_MENU 113
#define IDR_TRAY_MENU 180
#define IDR_TEMPLATES_MENU 202
#define IDR_COMPOSITE_MENU 235

// Tool bars (each with its bitmap of the same id).
#define IDR_SYMBOL_TOOLBAR 164
#define IDR_TEMPLATE_TOOLBAR 166
#define IDR_COLLECTION_TOOLBAR 169
#define IDR_COMPOSITE_TOOLBAR 234

// Tray icons and the outlook bar's images.
#define IDI_CONNECTED 181
#define IDI_DISCONNECTED 182
#define IDB_OUTBAR 191

// Symbol commands (quotes view).
#define ID_ADD_SYMBOL 32779
#define ID_EDIT_SYMBOL 32780
#define ID_COPY_SYMBOL 32781
#define ID_DELETE_SYMBOL 32782
// Template commands (templates view).
#define ID_ADD_TEMPLATE 32786
#define ID_EDIT_TEMPLATE 32787
#define ID_COPY_TEMPLATE 32788
#define ID_DELETE_TEMPLATE 32789
// Collection.
#define ID_START_COLLECTION 32790
#define ID_STOP_COLLECTION 32791
#define ID_OPTIONS 32794
#define ID_IMPORT_PORTFOLIO 32795
#define ID_SHOW_WINDOW 32797
#define ID_IMPORT_VSC 32802
#define ID_SET_SYMBOL_INFO 32810
#define ID_SET_RECALCULATION 32811
#define ID_SET_RECONNECTION 32812
#define ID_SELECT_FONT 32818
// Composite-symbol commands (composite quotes view).
#define ID_ADD_COMPOSITE 32832
#define ID_EDIT_COMPOSITE 32833
#define ID_COPY_COMPOSITE 32834
#define ID_DELETE_COMPOSITE 32835
#define ID_STOP_SYMBOL_COLLECTION 32837
#define ID_START_SYMBOL_COLLECTION 32838
#define ID_FIND_REPLACE 32839
#define ID_DOWNLOAD_DIRECT 32841
#define ID_DOWNLOAD_ASCII 32843

// Status-bar indicators.
#define ID_INDICATOR_STATUS 61447
#define ID_INDICATOR_PROCESSED 61453
#define ID_INDICATOR_VERSION 61454
#define ID_INDICATOR_FEED_STATUS 64839
#define ID_INDICATOR_PORTFOLIO 64840
