#!/usr/bin/env bash
# The main job: installs what is missing, builds everything, fills dist/ and says what runs.
# (The server application itself is not built yet; its libraries, the TWS simulator, the
# charting client and the log viewer are, and they run as shown below.)
set -eu
cd "$(dirname "$0")/.."
bash tools/setup.sh
bash tools/build.sh
echo "Install folders:"
for name in i686 x86_64; do
    echo "  dist/$name:"
    (cd "dist/$name" && find . -type f | sort | sed 's/^\.\//    /')
done
cat <<'TXT'

Programs that run here (64-bit build, under Wine):
  tools/wine-run.sh build/x86_64 dist/x86_64/tws-simulator.exe --port 7496      plays TWS on 127.0.0.1
  tools/wine-run.sh build/x86_64 dist/x86_64/Tracewell.exe                      the runtime-log viewer
  tools/wine-run.sh build/x86_64 dist/x86_64/chart-client.exe --port 2189 --name EQUIS --advise MSFT
                                                                                 a charting client of the server's ports
  tools/wine-run.sh build/x86_64 --stop                                          ends the Wine prefix
TXT
