#!/usr/bin/env bash
# Configures and builds the three configurations and fills the install folders:
#   build/i686, build/x86_64 (Windows, cross-compiled), build/native (portable core with its
#   tests and the libFuzzer targets of the parsers: clang, sanitizers)
#   dist/i686, dist/x86_64 (what a user copies to a Windows machine)
set -eu
cd "$(dirname "$0")/.."
root=$(pwd)
jobs=$(nproc)

configure() {  # name, extra cmake arguments...
    local name=$1; shift
    [ -f "build/$name/build.ninja" ] || cmake -S . -B "build/$name" -G Ninja "$@" >/dev/null
}

# The native build comes first: the Windows builds run its data-file and sample-set writers.
configure native -DCMAKE_BUILD_TYPE=Debug -DZORV_FUZZ=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
configure i686 -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-i686-mingw.cmake" -DCMAKE_BUILD_TYPE=Release \
    -DZORV_HOST_TOOLS="$root/build/native"
configure x86_64 -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-x86_64-mingw.cmake" -DCMAKE_BUILD_TYPE=Release \
    -DZORV_HOST_TOOLS="$root/build/native"

for name in native i686 x86_64; do
    echo "build: $name"
    ninja -C "build/$name" -j "$jobs" | grep -v '^\[' || true
    test "${PIPESTATUS[0]}" -eq 0
done
for name in i686 x86_64; do
    rm -rf "dist/$name"
    cmake --install "build/$name" --prefix "dist/$name" >/dev/null
done
