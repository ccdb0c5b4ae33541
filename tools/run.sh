#!/usr/bin/env bash
# The main job: installs what is missing, builds everything and fills dist/.
# (It will start the server against the TWS simulator once both exist.)
set -eu
cd "$(dirname "$0")/.."
bash tools/setup.sh
bash tools/build.sh
echo "Install folders:"
for name in i686 x86_64; do
    echo "  dist/$name:"
    (cd "dist/$name" && find . -type f | sort | sed 's/^\.\//    /')
done
