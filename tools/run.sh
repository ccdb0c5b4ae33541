#!/usr/bin/env bash
# The main job: installs what is missing, builds the 64-bit programs and fills dist/x86_64
# (`tools/build.sh --run`; the tests and the rest of the builds are the test command's), then
# shows the system at work under Wine: the TWS simulator plays the broker's workstation, zorv collects the
# sample symbol set, and a charting client on port 2189 prints the quotes and trades it serves.
#
#   bash tools/run.sh [--seconds N] [--no-build]
#
# Ctrl-C, or the end of N seconds, ends all three: the charting client, then zorv (closed as a
# user closes it, so it ends its servers and the feed), then the simulator. While it runs,
# zorv's ports 2189 (real time) and 2192-2194 (history) are open on 127.0.0.1 for any other
# charting client too. --no-build skips set-up and build (for a tree built already).
# ZORV_RUN_BUILD and ZORV_RUN_DIST name another build folder and install folder than
# build/x86_64 and dist/x86_64; ZORV_RUN_TWS_PORT the simulator's port. The run has a Wine
# prefix, server and display of its own (BUILD/wine-run), ended with the run: the settings it
# writes for zorv never reach the tests' prefix.
set -eu
cd "$(dirname "$0")/.."
root=$(pwd)

seconds=0
build_first=1
while [ $# -gt 0 ]; do
    case "$1" in
        --seconds) seconds=${2:?"--seconds needs a number"}; shift 2 ;;
        --no-build) build_first=0; shift ;;
        *) echo "usage: bash tools/run.sh [--seconds N] [--no-build]" >&2; exit 2 ;;
    esac
done
case "$seconds" in ''|*[!0-9]*) echo "run: --seconds takes a whole number" >&2; exit 2 ;; esac

if [ "$build_first" = 1 ]; then
    bash tools/setup.sh
    bash tools/build.sh --run
fi

build=$(realpath "${ZORV_RUN_BUILD:-build/x86_64}")
dist=$(realpath "${ZORV_RUN_DIST:-dist/x86_64}")
export ZORV_WINE_STATE="$build/wine-run"
# The demo's zorv serves the machine's network, not a private one as a test's does.
unset ZORV_WINE_NETWORK
tws_port=${ZORV_RUN_TWS_PORT:-7496}
desktop=1280x1024
# zorv and the taskkill that closes it share one desktop: taskkill closes a program through the
# windows it can see, which are those of its own desktop.
export ZORV_WINE_DESKTOP_NAME="zorv-run-$$"
# The charting client asks for every symbol of the sample set by its TS/MS name (the future's
# is "ES 202612"), and for the calculated symbol over the three stocks.
symbols="MSFT,AAPL,IBM,ES 202612,TECH AVERAGE"
for file in zorv.exe tws-simulator.exe chart-client.exe samples/Sample.qvs; do
    [ -f "$dist/$file" ] || { echo "run: $dist/$file is missing; build first" >&2; exit 1; }
done

wine_run() { "$root/tools/wine-run.sh" "$build" "$@"; }
# The Windows form of a path under /, as Wine maps it (drive Z: is the root).
windows_path() { printf 'Z:%s' "$(printf '%s' "$1" | tr / '\\')"; }
port_open() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }
wait_port() {  # port, seconds, what
    local tries=$(($2 * 10))
    while ! port_open "$1"; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || { echo "run: $3 did not open port $1" >&2; return 1; }
        sleep 0.1
    done
}
# Prefixes each line of a program's output with its name.
label() { sed -u "s/^/$1: /"; }

# zorv's options in the prefix: the install folder, the simulator's address, the sample set
# loaded at start and collection started by itself.
base='HKCU\Software\Kestrane Software\Quoriant RT\3.2\TWS'
reg_set() { wine_run reg add "$1" /v "$2" /t "$3" /d "$4" /f >/dev/null; }
reg_set "$base" ZORVv3Path REG_SZ "$(windows_path "$dist")"
reg_set "$base\\Options" host REG_SZ 127.0.0.1
reg_set "$base\\Options" port REG_DWORD "$tws_port"
reg_set "$base\\Options" defaultCfg REG_SZ "$(windows_path "$dist/samples/Sample.qvs")"
reg_set "$base\\Options" autoLoad REG_DWORD 1
reg_set "$base\\Options" autoConnect REG_DWORD 1

if port_open "$tws_port" || port_open 2189; then
    echo "run: port $tws_port or 2189 is taken already (another run?)" >&2
    exit 1
fi

sim_pid=
zorv_pid=
chart_pid=
stop_all() {
    trap - INT TERM EXIT
    if [ -n "$chart_pid" ] && kill -0 "$chart_pid" 2>/dev/null; then
        kill -INT "$chart_pid" 2>/dev/null || true
        wait "$chart_pid" 2>/dev/null || true
    fi
    if [ -n "$zorv_pid" ] && kill -0 "$zorv_pid" 2>/dev/null; then
        echo "run: closing zorv"
        # A close as from the window: zorv ends collection, its server threads and the feed.
        (cd "$dist" && wine_run --desktop "$desktop" taskkill /im zorv.exe >/dev/null 2>&1) || true
        for _ in $(seq 1 150); do
            kill -0 "$zorv_pid" 2>/dev/null || break
            sleep 0.1
        done
        if kill -0 "$zorv_pid" 2>/dev/null; then
            echo "run: zorv did not close; ending it" >&2
            (cd "$dist" && wine_run --desktop "$desktop" taskkill /f /im zorv.exe >/dev/null 2>&1) || true
        fi
        wait "$zorv_pid" 2>/dev/null || true
    fi
    if [ -n "$sim_pid" ] && kill -0 "$sim_pid" 2>/dev/null; then
        kill -INT "$sim_pid" 2>/dev/null || true
        for _ in $(seq 1 30); do
            kill -0 "$sim_pid" 2>/dev/null || break
            sleep 0.1
        done
        kill "$sim_pid" 2>/dev/null || true
        wait "$sim_pid" 2>/dev/null || true
    fi
    port_open 2189 && echo "run: port 2189 is still open" >&2
    wine_run --stop
    echo "run: ended"
}
trap stop_all EXIT
trap 'exit 130' INT TERM

echo "run: TWS simulator on 127.0.0.1:$tws_port"
# zorv and the simulator run in sessions of their own, so that a Ctrl-C in the terminal reaches
# only the charting client and this script, which then ends the other two in order.
setsid "$root/tools/wine-run.sh" "$build" "$dist/tws-simulator.exe" --port "$tws_port" > >(label tws) 2>&1 &
sim_pid=$!
wait_port "$tws_port" 30 "the simulator"

echo "run: zorv with $dist/samples/Sample.qvs"
(cd "$dist" && exec setsid "$root/tools/wine-run.sh" "$build" --desktop "$desktop" "$dist/zorv.exe" /nologo) > >(label zorv) 2>&1 &
zorv_pid=$!
wait_port 2189 60 "zorv"
history=
for port in 2192 2193 2194; do
    wait_port "$port" 10 "zorv" && history="$history $port"
done
echo "run: zorv serves 127.0.0.1:2189 (real time);${history:- no} history ports open"

# zorv hides its window in the tray when it opens its set and connects by itself; the run brings
# it up, as a double click on the tray icon does, so that a picture of the screen shows it.
tray_open="$build/framework/testing/tray-open.exe"
if [ -f "$tray_open" ] && wine_run --desktop "$desktop" "$tray_open" " - Quoriant RT" >/dev/null 2>&1; then
    echo "run: zorv's window brought up from its tray"
else
    echo "run: zorv's window stays in its tray (double-click the icon at the desktop's lower right)"
fi

echo "run: charting client on 2189 asking for $symbols"
chart_args=(--port 2189 --name EQUIS --advise "$symbols")
[ "$seconds" -gt 0 ] && chart_args+=(--seconds "$seconds")
wine_run "$dist/chart-client.exe" "${chart_args[@]}" > >(label chart) 2>&1 &
chart_pid=$!
wait "$chart_pid" || true
