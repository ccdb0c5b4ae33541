#pragma once

// Resource ids of fnk.exe.
#define IDD_ABOUTBOX 100
#define IDS_ABOUTBOX 101
#define IDD_FENNICK_DIALOG 102
#define IDP_SOCKETS_INIT_FAILED 103
#define IDR_MAINFRAME 128
#define IDR_TRAY_MENU 130
#define IDR_CONTEXT_MENU 132

#define IDC_CONNECT 3
#define IDC_DISCONNECT 4
#define IDC_STATUS_LIST 1000
#define IDC_GRID_PLACE 1001
#define IDC_BUILD 1003
// The grid takes its placeholder's place under an id of its own.
#define IDC_GRID 1002

#define IDM_ABOUTBOX 0x0010
#define ID_ACTIVATE_WINDOW 32771
#define ID_SEND_LOG 32772
