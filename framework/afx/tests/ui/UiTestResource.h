#pragma once

// Ids of the window-layer tests' resources.
#define IDR_TESTFRAME 128
#define IDD_EXCHANGE 100
#define IDD_PAGE_ONE 101
#define IDD_PAGE_TWO 102

#define IDC_NAME 1001
#define IDC_COUNT 1002
#define IDC_PRICE 1003
#define IDC_ACTIVE 1004
#define IDC_MODE_FIRST 1005
#define IDC_MODE_SECOND 1006
#define IDC_KIND 1007
#define IDC_DATE 1008
#define IDC_DAYS 1009
#define IDC_PAGE_VALUE 1011
#define IDC_PAGE_TEXT 1012

#define ID_TEST_VIEW 32800
#define ID_TEST_DOCUMENT 32801
#define ID_TEST_FRAME 32802
#define ID_TEST_APP 32803
#define ID_TEST_NOBODY 32804
#define ID_TEST_CHECKED 32805
