// Whether the platform's sub-server library loaded in this process is the supported build.
#pragma once

namespace PlatformBuildCheck {

// Reads the file of the library that is already loaded (never loads one by name: a
// library found on the search path would not be the platform's). Every handle is closed on
// every path.
bool IsSupportedBuild();

}  // namespace PlatformBuildCheck
