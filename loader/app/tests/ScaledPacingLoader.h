#pragma once

// The test build's loader whose pacing is shortened (ScaledPacingFennickMain.cpp): its file
// beside the tests, and the variable it takes the factor from (0.0001 to 1). The shipped
// fnk.exe reads no such variable.
namespace fnk_test {

constexpr const char* kScaledPacingLoader = "fnk-scaled-pacing.exe";
constexpr const char* kPacingScaleVariable = "FNK_PACING_SCALE";

}  // namespace fnk_test
