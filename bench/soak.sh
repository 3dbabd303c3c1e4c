#!/bin/sh
# Resident memory over a soak: CYCLES rounds (default 150) in which every
# window kind is opened, calculated, copied, saved, shown in its dialogs,
# zoomed where it can be and closed, eight windows a round in one of three
# picture sizes, beside one window that stays open throughout, run headless
# by the scenario runner. The runner's resident set size is sampled every
# half second; the samples of the first WARMUP per cent of the run (default
# 20) are the warm-up, and the largest sample after it must stay within
# 10 % of the last warm-up sample. Needs a build of the scenario runner:
# BUILD names its build folder (default: build). SAMPLES=FILE keeps the
# samples (seconds, KiB) for a plot. VIEW=1 runs the scenario with the Qt
# view, on Qt's offscreen platform unless QT_QPA_PLATFORM names another.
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
if [ "${VIEW:-0}" = 1 ]; then
    QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" "$runner" --view soak.vsc >"$work/out" 2>&1 &
else
    "$runner" soak.vsc >"$work/out" 2>&1 &
fi
pid=$!
: >"$work/samples"
start=$(date +%s.%N)
while kill -0 "$pid" 2>/dev/null; do
    rss=$(sed -n 's/^VmRSS:[[:space:]]*\([0-9]*\) kB/\1/p' "/proc/$pid/status" 2>/dev/null || true)
    [ -n "$rss" ] && echo "$(date +%s.%N) $rss" | awk -v t0="$start" '{ printf "%.1f %s\n", $1 - t0, $2 }' >>"$work/samples"
    sleep 0.5
done
status=0
wait "$pid" || status=$?
if [ "$status" -ne 0 ]; then
    tail -20 "$work/out" >&2
    echo "the soak scenario failed (status $status)" >&2
    exit 1
fi
[ -n "${SAMPLES:-}" ] && cp "$work/samples" "$SAMPLES"
awk -v warmup="$warmup" -v cycles="$cycles" '
    { t[NR] = $1; rss[NR] = $2 }
    END {
        if (NR < 10) { print "too few samples: raise CYCLES" > "/dev/stderr"; exit 2 }
        w = int(NR * warmup / 100); if (w < 1) w = 1
        base = rss[w]; top = base
        for (i = w + 1; i <= NR; ++i) if (rss[i] > top) top = rss[i]
        printf "%d rounds, %d windows in %.0f s, %d samples\n", cycles, cycles * 8, t[NR], NR
        printf "first sample:        %8.1f MB resident\n", rss[1] * 1024 / 1e6
        printf "after warm-up:       %8.1f MB resident (%.0f s)\n", base * 1024 / 1e6, t[w]
        printf "largest after it:    %8.1f MB resident = %+.1f %% (limit +10 %%)\n", top * 1024 / 1e6, (top / base - 1) * 100
        printf "last sample:         %8.1f MB resident\n", rss[NR] * 1024 / 1e6
        exit top <= 1.1 * base ? 0 : 1
    }' "$work/samples"
