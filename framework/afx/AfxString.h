#pragma once

#include <windows.h>

#include <string>

// A string of the module's string table; empty when there is none.
std::string AfxLoadString(UINT id);
// The part of `text` after the `index`-th separator (document strings, prompt\ntip strings).
std::string AfxExtractSubString(const std::string& text, int index, char separator = '\n');
