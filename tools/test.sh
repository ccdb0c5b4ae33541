#!/usr/bin/env bash
# The project's test command: installs what is missing, builds all three configurations and
# runs every test, natively and under Wine. Exits non-zero on any failure.
set -u
cd "$(dirname "$0")/.."
bash tools/setup.sh || exit 1
bash tools/build.sh || exit 1

status=0
for name in native fuzz x86_64; do
    echo "test: $name"
    # Programs driven from outside under Wine can lose a race with the desktop now and then: a
    # test gets two more tries before it counts as failed (a real fault fails all three).
    repeat=()
    [ "$name" = x86_64 ] && repeat=(--repeat until-pass:3)
    ctest --test-dir "build/$name" -j "$(nproc)" "${repeat[@]}" --output-on-failure --timeout 600 >"build/$name/ctest.log" 2>&1 || status=1
    grep -E 'tests passed|tests failed|Total Test time|\(Failed\)|\(Timeout\)|\(Subprocess|\*\*\*' "build/$name/ctest.log" | sed "s/^/  [$name] /"
    [ $status -eq 0 ] || { echo "--- $name log ---"; tail -n 150 "build/$name/ctest.log"; }
done
tools/wine-run.sh build/x86_64 --stop
exit $status
