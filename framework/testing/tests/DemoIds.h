#pragma once

// Ids of the driver's demo dialog, shared by its resource script, the program and its tests.
#define IDD_DEMO 100
#define IDC_NAME 101
#define IDC_KIND 102
#define IDC_KEEP 103
#define IDC_ROWS 104
#define IDC_SHOW 105
#define IDC_STATUS 106

// Exit code of the demo when the dialog was cancelled.
#define DEMO_EXIT_CANCELLED 3
