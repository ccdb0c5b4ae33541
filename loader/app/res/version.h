#pragma once

// The product version of fnk.exe, which its About box shows as "Build a.b.c.d".
#define FNK_VERSION_MAJOR 3
#define FNK_VERSION_MINOR 2
#define FNK_VERSION_BUILD 12
#define FNK_VERSION_REVISION 0
#define FNK_VERSION_TEXT "3.2.12.0"
