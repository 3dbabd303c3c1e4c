#!/bin/sh
# Resident memory over a soak: CYCLES rounds (default 150) in which every
# window kind is opened, calculated, copied, saved, shown in its dialogs,
# zoomed where it can be and closed, eight windows a round in one of three
# picture sizes, beside one window that stays open throughout, run headless
# by the scenario runner. The runner's resident size and the heap in use
# are sampled after every round; the first WARMUP per cent of the rounds
# (default 20) are the warm-up, and the largest resident size after it must
# stay within 10 % of the one at its end. Needs a build of the scenario
# runner: BUILD names its build folder (default: build). SAMPLES=FILE keeps
# the samples (resident and heap KiB, one line a round) for a plot. VIEW=1
# runs the scenario with the Qt view, on Qt's offscreen platform unless
# QT_QPA_PLATFORM names another.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build="${BUILD:-$root/build}"
case "$build" in
/*) ;;
*) build="$PWD/$build" ;;
esac
runner="$build/tools/vorlix-scenario"
cycles="${CYCLES:-150}"
warmup="${WARMUP:-20}"
if [ ! -x "$runner" ]; then
    echo "no scenario runner at $runner: build it first, or set BUILD" >&2
    exit 2
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One window of a kind whose picture is only calculated, copied, saved and
# shown in its "Info" dialog: CLASS, base title, dialog title, fields, file.
plain() {
    cat <<EOF
open $1 $4 resolutionX=$w resolutionY=$h
wait-dialog "$3"
press 1
wait-done "$2" 600
popup "$2" 102
answer-file $5
popup "$2" 104
expect-file $5 $bytes
popup "$2" 101
wait-dialog "Einstellungen der Parameter"
press 2
close "$2"
count-windows 1
EOF
}

# The picture size of round N: width, height and the size of its file.
size() {
    case $(($1 % 3)) in
    0) w=120 h=90 bytes=1502 ;;
    1) w=200 h=150 bytes=4262 ;;
    2) w=320 h=240 bytes=9662 ;;
    esac
}

# One round; N numbers its saved files.
round() {
    n=$1
    size "$n"
    cat <<EOF
popup "Invariant Density" 102
expect-clipboard 300 200
popup "Invariant Density" 101
wait-dialog "Einstellungen der Parameter"
press 2
open MandelbrotWindow iterations=100 resolutionX=$w resolutionY=$h
wait-dialog "Mandelbrotmenge"
press 1
wait-done "Mandelbrot Set " 600
popup "Mandelbrot Set " 102
answer-file m$n.bmp
popup "Mandelbrot Set " 104
expect-file m$n.bmp $bytes
popup "Mandelbrot Set " 101
wait-dialog "Einstellungen der Parameter"
press 2
dblclick "Mandelbrot Set " 20 20
move "Mandelbrot Set " 60 50
click "Mandelbrot Set " 60 50
wait-dialog "Mandelbrotmenge"
press 1
wait-done "Mandelbrot Set " 600
close "Mandelbrot Set "
count-windows 2
close "Mandelbrot Set "
count-windows 1
open LogisticMapWindow resolutionX=$w resolutionY=$h transientIterations=200 plotIterations=100
wait-dialog ""
press 1
wait-done LogisticMap 600
popup LogisticMap 102
answer-file b$n.bmp
popup LogisticMap 104
expect-file b$n.bmp $bytes
dblclick LogisticMap 80 70
wait-dialog "Funktion wählen"
press 1
move LogisticMap 50 40
click LogisticMap 20 20
wait-dialog ""
press 2
close LogisticMap
count-windows 1
EOF
    plain PowerSpectrumWindow "Power Spectrum " "Power Spectrum" \
        "iterations=511 kStart=0 kEnd=255" p$n.bmp
    plain AutocorrelationWindow "Autokorrelation Function " "Autokorrelation" \
        "averagingIterations=300 correlationIterations=300" a$n.bmp
    plain InvariantDensityWindow "Invariant Density" "Invariante Dichte" \
        "iterations=5000" i$n.bmp
    plain LiapunovWindow "Liapunov Exponent" "" "periodT=200" l$n.bmp
    cat <<EOF
open GraphicConstructionWindow lambda=3.7 resolutionX=$w resolutionY=$h
wait-dialog "Graphic Construction"
press 1
wait-window "Graphic Construction "
popup "Graphic Construction " 700
wait-dialog "Verzögerung"
press 2
popup "Graphic Construction " 502
wait-done "Graphic Construction " 600
popup "Graphic Construction " 200
expect-clipboard $w $h
popup "Graphic Construction " 942
expect-beeps 1 60 100
close "Graphic Construction "
count-windows 1
print memory
EOF
}

{
    cat <<EOF
desktop 1600 1200
open InvariantDensityWindow iterations=5000 resolutionX=300 resolutionY=200
wait-dialog "Invariante Dichte"
press 1
wait-done "Invariant Density" 600
EOF
    i=1
    while [ "$i" -le "$cycles" ]; do
        round "$i"
        i=$((i + 1))
    done
} >"$work/soak.vsc"

cd "$work"
status=0
if [ "${VIEW:-0}" = 1 ]; then
    QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" "$runner" --view soak.vsc >"$work/out" 2>&1 || status=$?
else
    "$runner" soak.vsc >"$work/out" 2>&1 || status=$?
fi
if [ "$status" -ne 0 ]; then
    tail -20 "$work/out" >&2
    echo "the soak scenario failed (status $status)" >&2
    exit 1
fi
# One sample a round: resident size and heap in use, in KiB.
sed -n 's/^ *resident \([0-9]*\) KiB heap in use \([0-9]*\) KiB$/\1 \2/p' "$work/out" >"$work/samples"
[ -n "${SAMPLES:-}" ] && cp "$work/samples" "$SAMPLES"
awk -v warmup="$warmup" '
    { rss[NR] = $1; heap[NR] = $2 }
    END {
        if (NR < 5) { print "too few rounds: raise CYCLES" > "/dev/stderr"; exit 2 }
        w = int(NR * warmup / 100); if (w < 1) w = 1
        top = w
        for (i = w + 1; i <= NR; ++i) if (rss[i] > rss[top]) top = i
        printf "%d rounds, %d windows\n", NR, NR * 8
        printf "                       resident    heap in use\n"
        printf "after round 1:         %6.1f MiB     %6.1f MiB\n", rss[1] / 1024, heap[1] / 1024
        printf "after warm-up (%4d):  %6.1f MiB     %6.1f MiB\n", w, rss[w] / 1024, heap[w] / 1024
        printf "largest after (%4d):  %6.1f MiB     %6.1f MiB   %+.1f %% resident (limit +10 %%)\n", top, rss[top] / 1024, heap[top] / 1024, (rss[top] / rss[w] - 1) * 100
        printf "after the last (%4d): %6.1f MiB     %6.1f MiB\n", NR, rss[NR] / 1024, heap[NR] / 1024
        exit rss[top] <= 1.1 * rss[w] ? 0 : 1
    }' "$work/samples"
