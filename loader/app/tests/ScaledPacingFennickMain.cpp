// The test build's loader: fnk.exe with its pacing shortened by the factor in FNK_PACING_SCALE,
// for tests and benchmarks against a simulator whose pacing is shortened alike. It is built
// with the tests and never installed; the shipped fnk.exe reads no such setting and always
// keeps the broker's pacing.
#include "loader/app/FennickApp.h"
#include "loader/app/tests/ScaledPacingLoader.h"
#include "loader/records/LoaderSettings.h"

#include <cstdlib>

CFennickApp theApp(CLoaderSettings::PacingScaleFrom(std::getenv(fnk_test::kPacingScaleVariable)));

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand)
{
    return AfxWinMain(instance, showCommand);
}
