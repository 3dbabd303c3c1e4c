#!/bin/sh
# Builds the kernel benchmark in Release and runs it; the last table gives
# each kernel's iteration rate divided by that of its bare arithmetic loop,
# the plotted iterations' rate divided by the x87 limit measured in the
# same run (x87/plotted-step-limit), and the window's plotted loop over the
# two-lane loop it replaced. The clock and the x87 latencies are in the
# console table (cpu/clock, x87/*-latency); bench/run-limits.sh turns them
# into cycles.
# Extra arguments go to the benchmark (e.g. --benchmark_repetitions=5; the
# ratios then take the best repetition of each).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-bench"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVORLIX_BUILD_VIEW=OFF \
    -DVORLIX_BUILD_BENCH=ON >/dev/null
cmake --build "$build" -j8 --target vorlix_kernel_bench >/dev/null
"$build/bench/vorlix_kernel_bench" "$@"
