#!/bin/sh
# Builds the workload benchmark in Release and runs it at one thread and at
# every hardware thread, one after the other in one run; then prints, per
# workload, the steps per second end to end through its window and as the
# bare kernel on the pool, and the ratios: all threads over one thread,
# end to end over the bare kernel at all threads (1 is no loss), and end
# to end at all threads over the program before the interleaved kernels
# and the pipelined drawing (its figures, measured end to end on this
# 15-core machine, are given below). The machine is shared: each figure is
# the best of the repetitions.
#
# bench/run-workloads.sh [REPETITIONS [NAME ...]]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-bench"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVORLIX_BUILD_VIEW=OFF -DVORLIX_BUILD_BENCH=ON >/dev/null
cmake --build "$build" -j6 --target vorlix_workload_bench >/dev/null
tool="$build/bench/vorlix_workload_bench"
repetitions=${1:-5}
[ $# -gt 0 ] && shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
all=$(nproc)
(cd "$work" && VORLIX_THREADS=1 "$tool" "$repetitions" "$@") | grep -v '^#' | tail -n +2 >"$work/one"
(cd "$work" && VORLIX_THREADS="$all" "$tool" "$repetitions" "$@") | grep -v '^#' | tail -n +2 >"$work/all"

echo "machine: $all hardware threads, best of $repetitions; steps/s"
join "$work/one" "$work/all" | awk -v all="$all" '
BEGIN {
    # The program before, end to end (steps/s), and the factor asked of
    # the end-to-end figure at all threads.
    before["bifurcation-2000+2000"] = 2.9e7;   goal["bifurcation-2000+2000"] = 30
    before["bifurcation-100000+2000"] = 1.6e8; goal["bifurcation-100000+2000"] = 20
    before["bifurcation-2000+100000"] = 1.7e7
    before["liapunov-100000"] = 1.9e8;         goal["liapunov-100000"] = 12
    # Factors asked of all threads over one thread, end to end.
    speedGoal["spectrum-4096"] = 9; speedGoal["spectrum-default"] = 9
    printf "%-25s %10s %10s %10s %10s %7s %7s %7s %9s\n", "workload", "e2e 1", "e2e " all, "bare 1", \
           "bare " all, "e2e " all "/1", "bare " all "/1", "e2e/bare", "vs before"
}
{
    # join: name steps e2e-s e2e-rate bare-s bare-rate (one) steps e2e-s e2e-rate bare-s bare-rate (all)
    e1 = $4; b1 = $6; ea = $9; ba = $11
    speed = ea / e1
    vs = ($1 in before) ? sprintf("%8.1fx", ea / before[$1]) : "        -"
    printf "%-25s %10.3g %10.3g %10.3g %10.3g %6.2fx %6.2fx %7.2f %s", $1, e1, ea, b1, ba, speed, ba / b1, ea / ba, vs
    if ($1 in goal) printf "  (goal %dx before)", goal[$1]
    if ($1 in speedGoal) printf "  (goal %dx one thread)", speedGoal[$1]
    printf "\n"
}'
echo "e2e/bare: end to end over the bare kernel at all threads; the goal is at least 0.67 (within 1.5x)."
