#pragma once

#include <string>

// The program's name as the application object holds it; names of per-process kernel objects
// begin with it. Set once at start-up; empty until then.
const std::string& AfxGetAppName();
void AfxSetAppName(const std::string& name);
