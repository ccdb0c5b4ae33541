#!/usr/bin/env bash
# Configures and builds the configurations and fills the install folders:
#   bash tools/build.sh         everything: build/native (portable core with its tests and the
#                               libFuzzer targets of the parsers: clang, sanitizers), build/i686
#                               and build/x86_64 (Windows, cross-compiled), dist/i686 and
#                               dist/x86_64 (what a user copies to a Windows machine)
#   bash tools/build.sh --run   what the run command needs: build/x86_64's programs (its tests
#                               are left for later) and dist/x86_64, with the two build-machine
#                               programs of build/native that write the data files and the
#                               sample set
# A configuration is configured once, with the same options whichever of the two comes first,
# so the full build goes on from what a run built. While ninja works, a line
# "build: NAME done/all" every 30 seconds counts its steps.
set -eu
cd "$(dirname "$0")/.."
root=$(pwd)
jobs=$(nproc)

case "${1:-}" in
    "") only_run=0 ;;
    --run) only_run=1 ;;
    *) echo "usage: bash tools/build.sh [--run]" >&2; exit 2 ;;
esac

configure() {  # name, extra cmake arguments...
    local name=$1; shift
    [ -f "build/$name/build.ninja" ] && return
    echo "build: configuring $name"
    cmake -S . -B "build/$name" -G Ninja "$@" >/dev/null
}

# The native build comes first: the Windows builds run its data-file and sample-set writers.
configure_native() {
    configure native -DCMAKE_BUILD_TYPE=Debug -DZORV_FUZZ=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
}
configure_windows() {  # name (i686 or x86_64)
    configure "$1" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-$1-mingw.cmake" -DCMAKE_BUILD_TYPE=Release \
        -DZORV_HOST_TOOLS="$root/build/native"
}

# Ninja's step lines folded into one progress line per 30 seconds, and one at the end with the
# time taken; every other line (a compiler's warnings, a failed step) goes through as it is.
show_progress() {  # name
    local name=$1 line steps="" started=$SECONDS last=$SECONDS
    while IFS= read -r line; do
        case "$line" in
            "["[0-9]*/*"] "*)
                steps=${line%%]*}
                steps=${steps#[}
                # The last step is shown once, with the time taken.
                if [ $((SECONDS - last)) -ge 30 ] && [ "${steps%/*}" != "${steps#*/}" ]; then
                    echo "build: $name $steps"
                    last=$SECONDS
                fi ;;
            "ninja: Entering directory"*|"ninja: no work to do.") ;;
            *) printf '%s\n' "$line" ;;
        esac
    done
    local took=$((SECONDS - started))
    [ -z "$steps" ] || echo "build: $name $steps in $((took / 60))m$(printf '%02d' $((took % 60)))s"
}

build() {  # name, ninja targets...
    local name=$1; shift
    echo "build: $name${1:+ ($*)}"
    NINJA_STATUS='[%f/%t] ' ninja -C "build/$name" -j "$jobs" "$@" 2>&1 | show_progress "$name"
    test "${PIPESTATUS[0]}" -eq 0
}

install_dist() {  # name
    rm -rf "dist/$1"
    cmake --install "build/$1" --prefix "dist/$1" >/dev/null
}

configure_native
if [ "$only_run" = 1 ]; then
    configure_windows x86_64
    build native zorv_datagen zorv_samplegen
    # The launcher of a program on a virtual desktop and the tray opener are the run's own tools.
    build x86_64 dist desktop_run tray_open
    install_dist x86_64
    exit 0
fi

configure_windows i686
configure_windows x86_64
for name in native i686 x86_64; do
    build "$name"
done
for name in i686 x86_64; do
    install_dist "$name"
done
