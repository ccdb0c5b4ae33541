#pragma once

// Where the demo program keeps its setting ("Greeting", read at start) and the answer to its
// box ("Answer"), under HKEY_CURRENT_USER.
constexpr const char* kDemoSettingsKey = "Software\\Zorv tests\\GUI driver demo";
