#!/bin/sh
# The Mandelbrot set at 1600 x 1600 pixels and 2000 iterations, drawn live
# and only into the bitmap, end to end through its window and as the bare
# scan on the pool: this tree against an earlier revision (main unless
# given), both built in Release from the same workload benchmark, run
# alternately at 1, 2, 3 and all threads in one run. Prints the best
# seconds of each and the ratios: all threads over one thread, and the
# earlier revision over this tree (above 1: this tree is faster). Each
# figure is the best of REPETITIONS runs in each of ROUNDS rounds; the
# spread is the worst round's best over the best round's, a measure of how
# noisy the shared machine was.
#
# bench/run-mandelbrot.sh [REVISION [REPETITIONS [ROUNDS]]]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
revision=${1:-main}
repetitions=${2:-5}
rounds=${3:-3}
all=$(nproc)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

build() {
    cmake -S "$1" -B "$2" -DCMAKE_BUILD_TYPE=Release -DVORLIX_BUILD_VIEW=OFF -DVORLIX_BUILD_BENCH=ON >/dev/null
    cmake --build "$2" -j4 --target vorlix_workload_bench >/dev/null 2>&1
}

# The earlier revision's sources with this tree's workload benchmark.
earlier="$root/build-bench-earlier"
mkdir -p "$earlier/src"
rm -rf "$earlier/src"/*
(cd "$root" && git archive "$revision") | tar -x -C "$earlier/src"
cp "$root/bench/WorkloadBench.cpp" "$earlier/src/bench/WorkloadBench.cpp"
build "$earlier/src" "$earlier/build"
build "$root" "$root/build-bench"

names="mandelbrot-1600-live mandelbrot-1600-bitmap"
for round in $(seq "$rounds"); do
    for threads in 1 2 3 "$all"; do
        for tree in earlier now; do
            if [ "$tree" = earlier ]; then tool="$earlier/build/bench/vorlix_workload_bench"
            else tool="$root/build-bench/bench/vorlix_workload_bench"; fi
            (cd "$work" && VORLIX_THREADS="$threads" "$tool" "$repetitions" $names) | grep -v '^#' | tail -n +2 |
                awk -v tree="$tree" -v threads="$threads" -v round="$round" '{ print tree, threads, round, $1, $3, $5 }' \
                >>"$work/times"
        done
    done
done

echo "machine: $all hardware threads, best of $repetitions in each of $rounds rounds; seconds (spread)"
awk -v all="$all" '
{
    key = $1 " " $2 " " $4
    for (k = 0; k < 2; ++k) {
        v = $(5 + k); kk = key " " k
        if (!(kk in best) || v < best[kk]) best[kk] = v
        if (!(kk in worst) || v > worst[kk]) worst[kk] = v
    }
    seen[$4] = 1; threadsSeen[$2] = 1
}
END {
    printf "%-24s %7s %16s %16s %9s %9s %9s\n", "workload", "threads", "earlier e2e", "now e2e", "earlier/now", "now 1/n", "now bare 1/n"
    for (name in seen) {
        for (t = 1; t <= all; ++t) {
            if (!(t in threadsSeen)) continue
            e = best["earlier " t " " name " 0"]; n = best["now " t " " name " 0"]
            es = worst["earlier " t " " name " 0"] / e; ns = worst["now " t " " name " 0"] / n
            n1 = best["now 1 " name " 0"]; b1 = best["now 1 " name " 1"]; bn = best["now " t " " name " 1"]
            printf "%-24s %7d %9.4f (%4.2f) %9.4f (%4.2f) %9.2f %9.2f %9.2f\n", name, t, e, es, n, ns, e / n, n1 / n, b1 / bn
        }
    }
}' "$work/times"
echo "now 1/n: this tree on one thread over this tree on n threads, end to end; the goal at all threads is $all / 2."
