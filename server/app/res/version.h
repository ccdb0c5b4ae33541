#pragma once

// The product version of zorv.exe, which the About box shows as "Build a.b.c.d".
#define ZORV_VERSION_MAJOR 3
#define ZORV_VERSION_MINOR 2
#define ZORV_VERSION_BUILD 12
#define ZORV_VERSION_REVISION 0
#define ZORV_VERSION_TEXT "3.2.12.0"
