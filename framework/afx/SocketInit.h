#pragma once

#include <winsock2.h>

// Starts Winsock (version 2.2) once per process; later calls only report the first result.
// TRUE when sockets can be used. Winsock is never shut down: sockets may live until the
// process ends.
BOOL AfxSocketInit();
