#!/usr/bin/env bash
# Screenshots of the programs' windows as a user sees them, taken under Wine on an Xvfb
# display, inside Wine's virtual desktop (title bars, frames, tray):
#   tools/screenshots.sh [--no-build] [WORD...]   every scene, or those whose name contains a WORD
# The PNGs land in build/screenshots/ (or $ZORV_SCREENSHOT_DIR). The 64-bit build used is
# build/x86_64 (or $ZORV_SCREENSHOT_BUILD); it is configured when missing and only the scenes'
# targets are built, or with --no-build the scenes already built there are run as they are.
# A scene finds the programs it starts relative to its own place in that build folder, so a
# build folder copied or moved elsewhere still serves.
#
# The scenes run in a Wine prefix of their own (BUILD/wine-scenes, with its own server and
# display), not in the tests' one: a scene clears and writes the programs' settings, starts
# zorv.exe and fnk.exe with their single-instance events and leaves files in its temp folder,
# and none of that may reach a test that runs meanwhile or after. The script ends that
# prefix's server and display when it is done.
#
# A scene is one line of the table below: the PNG's name, the Ninja target that builds the
# scene's program, that program's path in the build folder, and its arguments. The scene
# program (a Windows console program linked with gui_driver, see framework/testing/Scene.h)
# starts what it shows with CTestProcess, waits for the window or dialog with FindTopWindow,
# drives it into the state to show, then calls WaitForScreenshot(): that prints "ready",
# the script grabs the screen, and the scene closes its programs and ends. A scene whose state
# may go by itself (a menu) waits for it before "ready" and checks it again after the grab,
# ending non-zero when it had gone: the script then drops that PNG. To add one:
#   1. write the scene program beside the program's tests, e.g. server/app/tests/MainScene.cpp,
#      with an argument per state when one program shows several (a dialog, a menu, a box);
#   2. add_executable(...) it in that folder's CMakeLists.txt where its tests are built, linked
#      with gui_driver, with add_dependencies on the programs it starts, so building the scene
#      builds them; the scene ends them by leaving (CTestProcess ends what is still running);
#   3. add a line here; run `tools/screenshots.sh NAME` and look at build/screenshots/NAME.png.
set -u
trap '' PIPE   # a scene that ended early must not take the script with it
cd "$(dirname "$0")/.."
root=$(pwd)
scenes=(
    # PNG name           Ninja target       program in the build folder                  arguments
    "driver-demo-dialog  gui_driver_scene   framework/testing/tests/gui-driver-scene.exe dialog"
    "driver-demo-message gui_driver_scene   framework/testing/tests/gui-driver-scene.exe message"
    "zorv-about           zorv_dialogs_scene server/app/dialogs/zorv-dialogs-scene.exe about"
    "zorv-app             zorv_dialogs_scene server/app/dialogs/zorv-dialogs-scene.exe app"
    "zorv-app-message     zorv_dialogs_scene server/app/dialogs/zorv-dialogs-scene.exe app-message"
    "zorv-dll             zorv_dialogs_scene server/app/dialogs/zorv-dialogs-scene.exe dll"
    "zorv-findreplace     zorv_dialogs_scene server/app/dialogs/zorv-dialogs-scene.exe findreplace"
    "zorv-warning         zorv_dialogs_scene server/app/dialogs/zorv-dialogs-scene.exe warning"
    "zorv-wait            zorv_dialogs_scene server/app/dialogs/zorv-dialogs-scene.exe wait"
    "zorv-splash          zorv_dialogs_scene server/app/dialogs/zorv-dialogs-scene.exe splash"
    "zorv-download-data   zorv_download_scene server/app/download/zorv-download-scene.exe data"
    "zorv-download-text   zorv_download_scene server/app/download/zorv-download-scene.exe text"
    "zorv-download-direct zorv_download_scene server/app/download/zorv-download-scene.exe direct"
    "zorv-select-symbols  zorv_main_scene    server/app/zorv-main-scene.exe            select-symbols"
    "zorv-group-data      zorv_main_scene    server/app/zorv-main-scene.exe            group-data"
    "zorv-group-connection zorv_main_scene   server/app/zorv-main-scene.exe            group-connection"
    "zorv-main-quotes     zorv_main_scene    server/app/zorv-main-scene.exe            quotes"
    "zorv-main-composite  zorv_main_scene    server/app/zorv-main-scene.exe            composite"
    "zorv-main-templates  zorv_main_scene    server/app/zorv-main-scene.exe            templates"
    "zorv-main-menu       zorv_main_scene    server/app/zorv-main-scene.exe            menu"
    "zorv-main-menu-composite zorv_main_scene server/app/zorv-main-scene.exe           menu-composite"
    "zorv-main-menu-templates zorv_main_scene server/app/zorv-main-scene.exe           menu-templates"
    "zorv-main-about      zorv_main_scene    server/app/zorv-main-scene.exe            about"
    "zorv-main-font       zorv_main_scene    server/app/zorv-main-scene.exe            font"
    "zorv-main-collecting zorv_collecting_scene server/app/tests/e2e/zorv-collecting-scene.exe quotes"
    "zorv-main-collecting-composite zorv_collecting_scene server/app/tests/e2e/zorv-collecting-scene.exe composite"
    "zorv-main-tray       zorv_main_scene    server/app/zorv-main-scene.exe            tray"
    "zorv-main-bar-file   zorv_main_scene    server/app/zorv-main-scene.exe            bar-file"
    "zorv-main-bar-data   zorv_main_scene    server/app/zorv-main-scene.exe            bar-data"
    "zorv-main-bar-config zorv_main_scene    server/app/zorv-main-scene.exe            bar-config"
    "zorv-main-bar-help   zorv_main_scene    server/app/zorv-main-scene.exe            bar-help"
    "zorv-main-preview    zorv_main_scene    server/app/zorv-main-scene.exe            preview"
    "zorv-options-common   zorv_options_scene server/app/options/zorv-options-scene.exe common"
    "zorv-options-dll      zorv_options_scene server/app/options/zorv-options-scene.exe dll"
    "zorv-options-programs zorv_options_scene server/app/options/zorv-options-scene.exe programs"
    "zorv-options-tws      zorv_options_scene server/app/options/zorv-options-scene.exe tws"
    "fennick-download     fnk_scene          loader/app/fnk-scene.exe"
    "fennick-about        fnk_scene          loader/app/fnk-scene.exe                  about"
    "fennick-exit         fnk_scene          loader/app/fnk-scene.exe                  exit"
    "fennick-tray         fnk_scene          loader/app/fnk-scene.exe                  tray"
    "fennick-menu         fnk_scene          loader/app/fnk-scene.exe                  menu"
    "pellicot-chooser     pellicot_scene     lookup/app/pellicot-scene.exe             chooser"
    "pellicot-chooser-list pellicot_scene    lookup/app/pellicot-scene.exe             chooser-list"
    "pellicot-stocks      pellicot_scene     lookup/app/pellicot-scene.exe             stocks"
    "pellicot-currency    pellicot_scene     lookup/app/pellicot-scene.exe             currency"
    "pellicot-futures     pellicot_scene     lookup/app/pellicot-scene.exe             futures"
    "pellicot-options     pellicot_scene     lookup/app/pellicot-scene.exe             options"
    "pellicot-futopt      pellicot_scene     lookup/app/pellicot-scene.exe             futopt"
    "pellicot-box         pellicot_scene     lookup/app/pellicot-scene.exe             box"
    "pellicot-box-before-chooser pellicot_scene lookup/app/pellicot-scene.exe        box-before-chooser"
    "pellicot-box-over-picker pellicot_scene lookup/app/pellicot-scene.exe           box-over-picker"
    "zorv-template           zorv_editors_scene server/app/composite/zorv-editors-scene.exe template"
    "zorv-template-expanded  zorv_editors_scene server/app/composite/zorv-editors-scene.exe template-expanded"
    "zorv-composite          zorv_editors_scene server/app/composite/zorv-editors-scene.exe composite"
    "zorv-composite-per-type zorv_editors_scene server/app/composite/zorv-editors-scene.exe composite-per-type"
    "zorv-composite-options  zorv_editors_scene server/app/composite/zorv-editors-scene.exe composite-options"
    "zorv-formula            zorv_editors_scene server/app/composite/zorv-editors-scene.exe formula"
    "zorv-select             zorv_editors_scene server/app/composite/zorv-editors-scene.exe select"
    "zorv-portfolio-filter   zorv_portfolio_scene server/app/portfolio/zorv-portfolio-scene.exe filter"
    "zorv-portfolio-list     zorv_portfolio_scene server/app/portfolio/zorv-portfolio-scene.exe list"
    "zorv-symbol-contract    zorv_symbolsheet_scene server/app/zorv-symbolsheet-scene.exe contract"
    "zorv-symbol-data        zorv_symbolsheet_scene server/app/zorv-symbolsheet-scene.exe data"
    "zorv-symbol-connection  zorv_symbolsheet_scene server/app/zorv-symbolsheet-scene.exe connection"
    "zorv-symbol-lookup      zorv_symbolsheet_scene server/app/zorv-symbolsheet-scene.exe picker"
    "tracewell            tracewell_scene    neighbours/tracewell/tracewell-scene.exe"
)
build_first=1
if [ "${1:-}" = --no-build ]; then
    build_first=0
    shift
fi
size=1280x1024   # the build's Xvfb screen, which the desktop fills
build="${ZORV_SCREENSHOT_BUILD:-$root/build/x86_64}"
out="${ZORV_SCREENSHOT_DIR:-$root/build/screenshots}"

chosen() {  # scene name, words...
    local name=$1 word; shift
    [ $# -eq 0 ] && return 0
    for word in "$@"; do
        [[ "$name" == *"$word"* ]] && return 0
    done
    return 1
}

# Runs one scene; 0 when its PNG was written. The scene talks to us through two FIFOs: its
# output, where "ready" comes, and its input, where we answer once the screen is grabbed.
shoot() {  # name, program, arguments...
    local name=$1 program=$2 line="" status=1 to from pid; shift 2
    rm -f "$pipes/in" "$pipes/out"
    mkfifo "$pipes/in" "$pipes/out"
    tools/wine-run.sh "$build" --desktop "$size" "$build/$program" "$@" <"$pipes/in" >"$pipes/out" 2>&1 &
    pid=$!
    exec {to}>"$pipes/in" {from}<"$pipes/out"
    # Longer than a scene's own waits (the drivers' 60-s limit), so that a scene that fails
    # says why before we give up on it.
    while IFS= read -r -t 180 -u "$from" line; do
        line=${line%$'\r'}
        [ "$line" = ready ] && break
        echo "  $name: $line"
    done
    if [ "$line" = ready ]; then
        sleep 0.5   # the last paint of the windows reaches the screen
        import -window root -display "$display" "$out/$name.png" && status=0
    else
        echo "  $name: the scene did not get ready" >&2
    fi
    echo done >&"$to" 2>/dev/null
    exec {to}>&-
    # What the scene says after the picture. "gone": what it is named for (a menu) had gone by
    # the time the screen was grabbed, so the picture shows something else and is not kept.
    while IFS= read -r -t 30 -u "$from" line; do
        line=${line%$'\r'}
        if [ "$line" = gone ] && [ $status -eq 0 ]; then
            echo "  $name: what the scene shows had gone before the picture, which is not kept" >&2
            rm -f "$out/$name.png"
            status=1
        elif [ "$line" != gone ]; then
            echo "  $name: $line"
        fi
    done
    exec {from}<&-
    wait "$pid" 2>/dev/null
    return $status
}

if [ $build_first -eq 1 ]; then
    bash tools/setup.sh || exit 1
    if [ ! -f "$build/build.ninja" ] && [ "$build" = "$root/build/x86_64" ]; then
        # Configured (and its programs built) as the test command configures it, so that a
        # later full build goes on from here.
        bash tools/build.sh --run || exit 1
    elif [ ! -f "$build/build.ninja" ]; then
        cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-x86_64-mingw.cmake" \
            -DCMAKE_BUILD_TYPE=Release >/dev/null || exit 1
    fi
    targets=(desktop_run)
    for scene in "${scenes[@]}"; do
        read -r name target _ <<<"$scene"
        chosen "$name" "$@" && targets+=("$target")
    done
    ninja -C "$build" -j4 "${targets[@]}" | grep -v -E '^\[|^ninja: (Entering|no work)'; [ "${PIPESTATUS[0]}" -eq 0 ] || exit 1
fi

mkdir -p "$out"
pipes=$(mktemp -d)
export ZORV_WINE_STATE="$build/wine-scenes"
# A scene's zorv opens its fixed ports (2189 and on); in a network of its own it meets no other
# build's zorv, as the tests do.
export ZORV_WINE_NETWORK=private
trap 'rm -rf "$pipes"; tools/wine-run.sh "$build" --stop' EXIT
display=$(tools/wine-run.sh "$build" --display) || exit 1
failed=0
for scene in "${scenes[@]}"; do
    read -r name target program args <<<"$scene"
    chosen "$name" "$@" || continue
    if [ ! -f "$build/$program" ]; then
        echo "  $name: $build/$program is not built (ninja -C $build $target)" >&2
        failed=1
        continue
    fi
    # shellcheck disable=SC2086  # the arguments are words of the table
    if shoot "$name" "$program" $args; then
        echo "screenshot: $out/$name.png"
    else
        failed=1
    fi
done
exit $failed
