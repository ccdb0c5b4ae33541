#!/usr/bin/env bash
# Runs one program of the x86_64 build under wine64, in the build folder's own Wine prefix.
#   wine-run.sh BUILD_DIR PROGRAM [ARGS...]
#   wine-run.sh BUILD_DIR --desktop WxH PROGRAM [ARGS...]
#                                       runs PROGRAM on a Wine virtual desktop of that size
#                                       (also when ZORV_WINE_DESKTOP=WxH is set, as CTest can)
#   wine-run.sh BUILD_DIR --display     prints the X display of the prefix (":5"), for
#                                       `import -window root -display :5 shot.png`
#   wine-run.sh BUILD_DIR --stop        ends the prefix's wineserver and Xvfb
#
# Each --desktop run has a virtual desktop of its own; ZORV_WINE_DESKTOP_NAME=NAME puts it on the
# desktop of that name instead, shared with every run that names it (a program there sees the
# others' windows).
#
# ZORV_WINE_STATE names another folder for the prefix, its server and its display (default
# BUILD_DIR/wine): the screenshot scenes run in one of their own, so nothing they write or
# start meets a test's.
#
# The first call creates the prefix, starts one persistent wineserver and the prefix's
# background services (with their output sent to /dev/null, so they never hold a test
# runner's pipe open), and an Xvfb display for windows. Later calls reuse all of it, so a
# program starts in about a tenth of a second. We call the 64-bit loader directly: the
# `wine` wrapper needs the 32-bit loader, which these machines cannot run.
#
# Without a window manager, windows on the default desktop have no title bar and there is no
# tray. On a virtual desktop Wine draws both; it is drawn inside the Xvfb screen, which is
# why Xvfb starts before the prefix boots. The build's desktop-run.exe starts the program
# there (a Unix shell cannot name a desktop) and hands back its output and exit code.
#
# With ZORV_WINE_KEEP_EXIT=1 (CTest sets it for every test) the exit status is the program's own
# exit code, as the launcher saw it, even when Wine kills the process on its way out. Wine's
# server sends SIGKILL to a process whose Unix side has not gone within half a second of its
# last thread's end; on a loaded machine a program that has finished and returned 0 can take
# that long to go, and its status would say "killed". This shell then stays the parent (with
# a parent-death signal on the launcher, so a runner that kills it kills the program too);
# without the variable it hands over to Wine, so a signal sent to it reaches the program.
#
# With ZORV_WINE_NETWORK=private (CTest sets it for every test) a server that this call starts
# runs in a network namespace of its own that has only a loopback. Under Wine the server makes
# every socket, so the prefix's programs then meet only each other on 127.0.0.1. Zorv's ports
# 2189 to 2194 are fixed: where another build's tests run on the same machine, their zorv would
# otherwise hold the port our test's zorv is to open, and our charting client would reach
# theirs. A namespace takes root (or the right to make one); without it the server shares the
# machine's network. A running server keeps the network it started with (BUILD_DIR/wine/network says
# which); tools/run.sh, whose zorv serves the machine, runs in a prefix of its own.
set -u
build=$(cd "$1" && pwd); shift
state="${ZORV_WINE_STATE:-$build/wine}"
mkdir -p "$state"
export WINEPREFIX="$state/prefix"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
loader=/usr/lib/wine/wine64
server=/usr/lib/wine/wineserver

if [ "${1:-}" = "--stop" ]; then
    "$server" -k >/dev/null 2>&1
    [ -s "$state/xvfb.pid" ] && kill "$(cat "$state/xvfb.pid")" 2>/dev/null
    rm -f "$state/xvfb.pid" "$state/display" "$state/network"
    exit 0
fi

start_display() {
    if [ -s "$state/xvfb.pid" ] && kill -0 "$(cat "$state/xvfb.pid")" 2>/dev/null; then
        return
    fi
    rm -f "$state/display"
    exec 8>"$state/display"
    setsid Xvfb -displayfd 8 -nolisten tcp -screen 0 1280x1024x24 </dev/null >/dev/null 2>&1 9>&- &
    echo $! >"$state/xvfb.pid"
    exec 8>&-
    for _ in $(seq 1 100); do
        [ -s "$state/display" ] && return
        sleep 0.05
    done
    echo "wine-run: Xvfb did not start" >&2
    exit 125
}

prepare() {
    start_display
    export DISPLAY=":$(tr -d '[:space:]' <"$state/display")"
    # The server cannot start in a prefix folder that does not exist yet; wineboot fills it.
    mkdir -p "$WINEPREFIX"
    if start_server; then
        "$loader" wineboot </dev/null >/dev/null 2>&1 9>&-
        rm -f "$state"/exit.*   # status files of runs killed before they could take them away
    fi
    install_fonts
}

# Exit code 0: a new server was started; 2: one is already running for this prefix.
start_server() {
    local network=machine
    if [ "${ZORV_WINE_NETWORK:-}" = private ] && unshare -n ip link set lo up 2>/dev/null; then
        network=private
    fi
    if [ "$network" = private ]; then
        unshare -n sh -c 'ip link set lo up && exec "$0" -p' "$server" </dev/null >/dev/null 2>&1 9>&-
    else
        "$server" -p </dev/null >/dev/null 2>&1 9>&-
    fi
    local status=$?
    [ "$status" -eq 0 ] && echo "$network" >"$state/network"
    return "$status"
}

# Wine's own fonts (Debian's fonts-wine: Tahoma for dialogs, Marlett for the caption buttons).
# This Wine looks for them only in the prefix's Fonts folder, which wineboot leaves empty, and
# draws caption buttons as stray letters without them; so they are copied in once.
install_fonts() {
    local fonts="$WINEPREFIX/drive_c/windows/Fonts"
    if [ -d /usr/share/wine/fonts ] && [ -d "$fonts" ] && [ ! -e "$fonts/marlett.ttf" ]; then
        cp -n /usr/share/wine/fonts/* "$fonts/" 2>/dev/null
    fi
}

desktop="${ZORV_WINE_DESKTOP:-}"
case "${1:-}" in
    --desktop) desktop="${2:-}"; shift; shift ;;
    --display) desktop="" ;;
esac
launcher="$build/framework/testing/desktop-run.exe"
keep_exit="${ZORV_WINE_KEEP_EXIT:-}"
[ "${1:-}" = "--display" ] && keep_exit=""

exec 9>"$state/lock"
flock 9
prepare
if { [ -n "$desktop" ] || [ "$keep_exit" = 1 ]; } && [ ! -f "$launcher" ]; then
    ninja -C "$build" desktop_run >/dev/null 2>&1 9>&- || { echo "wine-run: cannot build $launcher" >&2; exit 125; }
fi
flock -u 9
exec 9>&-

if [ "${1:-}" = "--display" ]; then
    echo "$DISPLAY"
    exit 0
fi
[ $# -gt 0 ] || { echo "wine-run: no program to run" >&2; exit 125; }
if [ -n "$desktop" ] || [ "$keep_exit" = 1 ]; then
    program=$1; shift
    [ -e "$program" ] && program=$(realpath -- "$program")
    set -- "$program" "$@"
    if [ -n "$desktop" ]; then
        set -- "$desktop" "$@"
        [ -n "${ZORV_WINE_DESKTOP_NAME:-}" ] && set -- --name "$ZORV_WINE_DESKTOP_NAME" "$@"
        [ "$keep_exit" = 1 ] || exec "$loader" "$launcher" "$@"
    fi
fi
[ "$keep_exit" = 1 ] || exec "$loader" "$@"

# The program's own exit code, from the launcher's status file; our exit status only when the
# launcher could not write one (it did not run, or a test runner killed it). Should this shell
# be killed, the launcher goes with it, and its job takes the program along.
#
# The launcher's output reaches ours through a file that a copier follows until the launcher
# has ended. Every Wine process started from here holds the launcher's standard error (the
# desktop's explorer, shared by the tests on that desktop, or anything outside the job), and a
# test runner reading it directly would wait for the last of them: a test that has finished
# would stay "running" until its timeout. What still holds it afterwards is named.
status_file=$(mktemp "$state/exit.XXXXXX")
output_file="$status_file.out"
: >"$output_file"
setpriv --pdeathsig KILL "$loader" "$launcher" --status "$status_file" "$@" </dev/null >>"$output_file" 2>&1 9>&- &
launcher_pid=$!
tail -c +1 -s 0.2 --pid="$launcher_pid" -f "$output_file" 9>&- &
copier=$!
wait "$launcher_pid"
result=$?
wait "$copier"
holders=""
for fd in $(find /proc/[0-9]*/fd -maxdepth 1 -lname "$output_file" 2>/dev/null); do
    pid=${fd#/proc/}; pid=${pid%%/*}
    command=$(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)
    # The desktop's explorer is shared by the tests on it; the server holds every handle's file.
    case "$command" in *explorer.exe*/desktop*|*wineserver*|"") continue ;; esac
    case "$holders" in *"[$pid "*) continue ;; esac
    holders="$holders [$pid ${command% }]"
done
[ -n "$holders" ] && echo "wine-run: still running after the test ended ([Unix pid, command]):$holders" >&2
rm -f "$output_file"
code=$(tr -dc '0-9' <"$status_file")
if [ -n "$code" ]; then
    result=$((code % 256))
    # A Unix exit status keeps the code's low byte only: 256 must not read as success.
    [ "$code" != 0 ] && [ "$result" -eq 0 ] && result=1
fi
rm -f "$status_file"
exit "$result"
