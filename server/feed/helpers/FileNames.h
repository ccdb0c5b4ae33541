#pragma once

#include <string>

// Replaces each of / \ : ; * ? " ' < > | by a blank, so a text built from dates and symbols
// can name a file.
void MakeValidFileName(std::string& name);
