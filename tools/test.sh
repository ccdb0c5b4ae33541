#!/usr/bin/env bash
# The project's test command: installs what is missing, builds all three configurations and
# runs every test once, natively (unit tests and fuzz targets) and under Wine. Exits non-zero
# on any failure: a test that fails once has failed, there are no retries.
set -u
cd "$(dirname "$0")/.."
bash tools/setup.sh || exit 1
bash tools/build.sh || exit 1

status=0
for name in native x86_64; do
    echo "test: $name"
    ctest --test-dir "build/$name" -j "$(nproc)" --output-on-failure --timeout 600 >"build/$name/ctest.log" 2>&1 || status=1
    grep -E 'tests passed|tests failed|Total Test time|\(Failed\)|\(Timeout\)|\(Subprocess|\*\*\*' "build/$name/ctest.log" | sed "s/^/  [$name] /"
    [ $status -eq 0 ] || { echo "--- $name log ---"; tail -n 150 "build/$name/ctest.log"; }
done
tools/wine-run.sh build/x86_64 --stop
exit $status
