#!/bin/sh
# The Mandelbrot set rendered by vorlix-render against XaoS (from Debian,
# installed here when missing, as root) on the same views at the same size
# and iteration limit, both written as PNG: the full set (-2.25 … 0.75 by
# -1.5 … 1.5) and a boundary zoom (-0.8 … -0.7 by 0.05 … 0.15). Each
# figure is the best wall time of REPETITIONS runs of the whole program,
# less the best of an empty view (3 … 4 by 3 … 4, every point escaping at
# once) of the same program and size, which takes out its start, its
# picture and its file. XaoS runs with its defaults (solid guessing,
# periodicity checking) on one thread and on THREADS; vorlix-render on one
# thread and on THREADS, drawing live. One-thread runs are pinned to the
# last two cores (the calculation and the rest of the program), the others
# to every core. The runs alternate, so a disturbed moment of the shared
# machine falls on both programs alike.
#
# bench/run-xaos.sh [REPETITIONS [SIZE [ITERATIONS]]]
# THREADS (default: every hardware thread) and COLOR_MODE (vorlix-render's
# colorMode, default 0: colours, as XaoS draws) in the environment.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-bench"
repetitions=${1:-5}
size=${2:-1600}
iterations=${3:-2000}
threads=${THREADS:-$(nproc)}
colour=${COLOR_MODE:-0}
all=$(nproc)
core=$((all - 1))
spare=$((all - 2))
if ! command -v xaos >/dev/null; then
    if [ "$(id -u)" != 0 ]; then
        echo "run-xaos.sh: xaos is missing; install it as root (apt-get install xaos)" >&2
        exit 1
    fi
    apt-get install -y xaos >/dev/null
fi
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVORLIX_BUILD_VIEW=OFF >/dev/null
cmake --build "$build" -j4 --target vorlix-render >/dev/null
render="$build/src/vorlix-render"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work"

# name xMin xMax yMin yMax
views="full -2.25 0.75 -1.5 1.5
zoom -0.8 -0.7 0.05 0.15
empty 3 4 3 4"

# Seconds the command takes, wall time.
seconds() {
    start=$(date +%s.%N)
    if ! "$@" >"$work/output" 2>&1; then
        cat "$work/output" >&2
        echo "run-xaos.sh: failed: $*" >&2
        return 1
    fi
    end=$(date +%s.%N)
    echo "$start $end" | awk '{ printf "%.4f", $2 - $1 }'
}

# XaoS's animation of one frame: the view by its centre and its sides.
echo "$views" | while read -r name x0 x1 y0 y1; do
    echo "$x0 $x1 $y0 $y1" | awk -v iterations="$iterations" '{
        printf "(initstate)\n(formula \047mandel)\n(maxiter %d)\n(view %.17g %.17g %.17g %.17g)\n",
               iterations, ($1 + $2) / 2, ($3 + $4) / 2, $2 - $1, $4 - $3
    }' >"$work/$name.xaf"
done

for repetition in $(seq "$repetitions"); do
    echo "$views" | while read -r name x0 x1 y0 y1; do
        for n in 1 "$threads"; do
            if [ "$n" = 1 ]; then cores="$spare,$core"; else cores="0-$((all - 1))"; fi
            t=$(seconds taskset -c "$cores" xaos -threads "$n" -render "$work/$name.xaf" -size "${size}x$size" -renderframerate 1 \
                -basename "$work/xaos-$name")
            echo "xaos $n $name $t"
            t=$(seconds taskset -c "$cores" "$render" mandelbrot xMin="$x0" xMax="$x1" yMin="$y0" yMax="$y1" iterations="$iterations" \
                resolutionX="$size" resolutionY="$size" colorMode="$colour" drawWhileComputing=1 \
                -o "$work/vorlix-$name.png" --force --quiet --threads "$n")
            echo "vorlix $n $name $t"
        done
    done
done >"$work/times"
for name in full zoom empty; do
    if ! ls "$work/xaos-$name"*.png "$work/vorlix-$name.png" >/dev/null 2>&1; then
        echo "run-xaos.sh: no picture of the $name view" >&2
        exit 1
    fi
done

echo "$size x $size pels, $iterations iterations, best of $repetitions; seconds net of the empty view (its own in brackets)"
awk -v threads="$threads" '
{
    key = $1 " " $2 " " $3
    if (!(key in best) || $4 < best[key]) best[key] = $4
    if (!(key in worst) || $4 > worst[key]) worst[key] = $4
}
END {
    printf "%-16s %8s %20s %20s\n", "program", "threads", "full set", "boundary zoom"
    split("xaos vorlix", programs, " ")
    split("1 " threads, counts, " ")
    for (p = 1; p <= 2; ++p) for (c = 1; c <= 2; ++c) {
        k = programs[p] " " counts[c]
        e = best[k " empty"]
        net[k " full"] = best[k " full"] - e; net[k " zoom"] = best[k " zoom"] - e
        printf "%-16s %8d %8.4f (%6.4f) %8.4f (%6.4f)   worst/best %.2f %.2f\n", programs[p], counts[c],
               net[k " full"], e, net[k " zoom"], e, worst[k " full"] / best[k " full"],
               worst[k " zoom"] / best[k " zoom"]
    }
    printf "xaos over vorlix (above 1: vorlix faster), net:\n"
    for (c = 1; c <= 2; ++c) for (d = 1; d <= 2; ++d) {
        x = "xaos " counts[c]; v = "vorlix " counts[d]
        printf "  xaos %2d threads over vorlix %2d threads: full set %.2fx, boundary zoom %.2fx\n", counts[c],
               counts[d], net[x " full"] / net[v " full"], net[x " zoom"] / net[v " zoom"]
    }
}' "$work/times"
