#!/bin/bash
# Takes the screenshots in docs/screenshots: the program runs under Xvfb with
# openbox and is driven only by X input (xdotool), as a user would drive it.
#
#   tools/screenshots.sh [build folder]      (default: build)
#
# Needs xvfb-run, openbox, xdotool and imagemagick (import, convert). The
# program runs with a private HOME, so the user's settings stay untouched.
# Pointer positions are relative to the main window, which the program places
# at one eighth of the 1024 x 768 desktop; waits are fixed, long enough for
# the small pictures computed here.
set -euo pipefail

cd "$(dirname "$0")/.."
build=${1:-build}
out=docs/screenshots

if [ -z "${VORLIX_SHOTS_DISPLAY:-}" ]; then
    exec env VORLIX_SHOTS_DISPLAY=1 xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" "$0" "$@"
fi

program=$build/src/vorlix
if [ ! -x "$program" ]; then
    echo "screenshots: no program at $program (build it first)" >&2
    exit 1
fi

scratch=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    rm -rf "$scratch"
}
trap cleanup EXIT

export HOME=$scratch/home XDG_CONFIG_HOME=$scratch/home/.config XDG_RUNTIME_DIR=$scratch/run
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

openbox >"$scratch/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done

QT_QPA_PLATFORM=xcb "$program" >"$scratch/vorlix.log" 2>&1 &
pids+=($!)
main=$(timeout 30 xdotool search --sync --name '^Vorlix  - - V0\.09$' | head -1)
xdotool windowactivate --sync "$main"
sleep 1

mkdir -p "$out"

# Pointer to (x, y) of the main window.
at() { xdotool mousemove --window "$main" "$1" "$2"; sleep 0.2; }
keys() { xdotool key --delay 80 "$@"; sleep 0.4; }
type_text() { xdotool type --delay 40 "$1"; }
click() { xdotool click "$1"; sleep 0.4; }
double_click() { xdotool click --repeat 2 --delay 80 1; sleep 1; }
# Ctrl + wheel forward: one notch of zoom in around the pointer.
ctrl_wheel_in() { xdotool keydown ctrl; xdotool click 4; xdotool keyup ctrl; }
wait_calc() { sleep "${1:-3}"; }
# Pointer through the points given, a move at a time, as a tracker follows it.
glide() {
    while [ $# -ge 2 ]; do
        at "$1" "$2"
        shift 2
    done
}
# The desktop as a small PNG.
shot() {
    import -window root "$scratch/shot.png"
    convert "$scratch/shot.png" -strip -define png:compression-level=9 "$out/$1.png"
    echo "screenshots: $out/$1.png"
}
# A window of the program other than the main window, waited for: the one
# titled $1, or any when no title is given (the parameter dialogs show the
# program's name, their own title being empty).
dialog() {
    local id=""
    for _ in $(seq 100); do
        if [ -n "${1:-}" ]; then
            id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1) || true
        else
            id=$(xdotool search --onlyvisible --class vorlix 2>/dev/null | grep -vx "$main" | head -1) || true
        fi
        [ -n "$id" ] && break
        sleep 0.2
    done
    if [ -z "$id" ]; then
        echo "screenshots: no dialog ${1:-} appeared" >&2
        exit 1
    fi
    sleep 0.5
    echo "$id"
}

# Options > "Zoom in the same window" on.
keys alt+o Return

# Calculate > "Logistic Map": lambda 2.8 to 4, 480 x 360 pels, 300 + 500
# iterations; Window > Tile puts it in the corner at its picture's size.
keys alt+c Return
dialog >/dev/null
type_text 2.8
keys Tab Tab
type_text 480
keys Tab
type_text 360
keys Tab
type_text 300
keys Tab
type_text 500
keys Tab Return
wait_calc
keys alt+w t

# The picture spans (4, 43) to (484, 403) of the main window. Zoom 1: a
# double click, "Plot" in the chooser, a box marked by moving and clicking.
at 264 295
double_click
keys Return
glide 290 200 320 120 344 61
click 1
wait_calc
# Zooms 2 and 3: Ctrl + wheel around the pointer.
at 280 290
ctrl_wheel_in
wait_calc
at 300 263
ctrl_wheel_in
wait_calc
at 300 250
shot zoom-chain
# Back (Alt+Left): the picture of zoom 2 again, in the same window.
keys alt+Left
wait_calc
at 302 252
shot zoom-back

# View > "~Axes": rulers in lambda and x along the diagram's edges.
keys alt+v a
sleep 1
shot axes-bifurcation

# Back twice more to the first diagram, then popup "Shade by density" (the
# popup's last item) on it.
keys alt+Left
wait_calc
keys alt+Left
wait_calc
at 150 300
click 3
keys Up Return
wait_calc
at 600 300
shot shaded-diagram

# With these axes the diagram's picture spans (48, 43) to (528, 403).
# "Liapunov Exponent" in the chooser, the range from lambda 3.45 to 3.98
# marked by moving and clicking, the defaults of its dialog.
at 308 180
double_click
chooser=$(dialog 'Funktion w.*hlen')
xdotool mousemove --window "$chooser" 94 59
sleep 0.2
click 1
keys Return
glide 400 180 480 180 520 180
click 1
dialog >/dev/null
keys Return
wait_calc
# The diagram minimised (its button), then the Liapunov window's maximise
# button: the window takes its picture's size.
at 476 31
click 1
sleep 1
at 301 259
click 1
sleep 1
# A click on the picture activates the window (the maximise button did not).
at 300 250
click 1
sleep 1
at 600 300
shot axes-liapunov

# Calculate > "Mandelbrot" with its defaults, then popup "Palette: Fire"
# (five up from the popup's end: Open view, Save view, Grey, Ocean, Fire).
# The Liapunov window minimised first (its button), out of the way.
at 389 95
click 1
keys alt+c Down Return
dialog >/dev/null
keys Return
wait_calc 5
# Maximised it takes its picture's size; a click on the picture makes it the
# active window, then the popup.
at 313 260
click 1
sleep 1
at 250 300
click 1
click 3
keys Up Up Up Up Up Return
wait_calc 5
at 700 300
shot smooth-mandelbrot
