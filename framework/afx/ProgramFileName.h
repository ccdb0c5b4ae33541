#pragma once

#include <string>

// The running program's file name without folder and extension ("zorv" for zorv.exe): the
// name a program goes by when nothing else names it.
std::string AfxProgramFileName();
