#!/usr/bin/env bash
# Installs what the build and the tests need, from Debian's packages only. Quick when all is there.
set -eu
packages=(
    cmake ninja-build g++ clang libclang-rt-14-dev
    g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix mingw-w64-tools
    wine64 xvfb x11-utils fonts-wine imagemagick iproute2
    libcups2   # only recommended by Wine; its spooler, which the printing tests print through, is tested with it
    fonts-dejavu-core   # a face with a bold of its own: Wine draws its Tahoma's bold with the regular glyphs
    googletest libgtest-dev libgmock-dev
)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo=sudo
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
if ! $sudo apt-get install -y -q --no-install-recommends "${missing[@]}" >/tmp/zorv-setup.log 2>&1; then
    $sudo apt-get update -q >>/tmp/zorv-setup.log 2>&1
    $sudo apt-get install -y -q --no-install-recommends "${missing[@]}" >>/tmp/zorv-setup.log 2>&1 || {
        tail -n 30 /tmp/zorv-setup.log >&2
        exit 1
    }
fi
