#!/bin/sh
# The machine's limit and every large workload against it, in one run.
#
# First the core clock and the x87 unit (vorlix_kernel_bench, pinned to one
# core): the clock from a chain of dependent integer additions, the latency
# of an x87 multiplication and of an addition in cycles, and how many
# independent x87 operations issue a cycle. From the issue rate follow the
# per-core step limits: a transient step is 3 operations (two
# multiplications and a subtraction), a plotted step with its row 4, a
# Liapunov step 7. Then the workloads (vorlix_workload_bench, end to end
# through their windows and as the bare kernel on the pool) at one thread
# pinned to the same core and the one below it, and at THREADS threads
# pinned to cores 0 to THREADS (all cores when THREADS is every one): the
# lanes and a core for the rest of the program. Each round measures all of
# it, one after the other; each figure is the best of REPETITIONS runs in
# a round and the best over the rounds, and the spread is the worst
# round's best over the best round's, a measure of how noisy the machine
# was.
#
# Prints, per workload, the steps per second per core at one thread and at
# THREADS threads (end to end) and their ratios to the limit, the speed-up
# THREADS / 1, the efficiency per core at THREADS threads over one thread,
# end to end over the bare kernel at THREADS threads, and the bare
# kernel's rate per core over the limit. A bifurcation workload of T
# transient and P plotted steps a column has the limit
# (T + P) / (T / transient limit + P / plotted limit).
#
# bench/run-limits.sh [REPETITIONS [ROUNDS]]
# THREADS (default: every core) and CORE (the core of the one-thread runs,
# default the last one) in the environment.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-bench"
repetitions=${1:-5}
rounds=${2:-3}
threads=${THREADS:-$(nproc)}
all=$(nproc)
core=${CORE:-$((all - 1))}
spare=$(((core + all - 1) % all))
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVORLIX_BUILD_VIEW=OFF -DVORLIX_BUILD_BENCH=ON >/dev/null
cmake --build "$build" -j4 --target vorlix_kernel_bench vorlix_workload_bench >/dev/null
kernels="$build/bench/vorlix_kernel_bench"
tool="$build/bench/vorlix_workload_bench"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# One-thread kernels run alone and, one copy a core, on every core at once:
# what the machine itself gives each core when all of them work.
machine="bifurcation/groups-bit-sink|liapunov/pairs-bit-sink"
names="bifurcation-100000+2000 bifurcation-2000+100000 liapunov-100000 bifurcation-2000+2000 \
mandelbrot-1600-live mandelbrot-1600-bitmap"

# The single repetitions of a benchmark's CSV file: name and rate counted,
# a line each.
singleRuns() {
    grep '^"[^"]*",' "$1" | grep -v '_\(mean\|median\|stddev\|cv\)"' | awk -F, '{ gsub(/"/, "", $1); print $1, $NF }'
}

for round in $(seq "$rounds"); do
    taskset -c "$core" "$kernels" --benchmark_filter="^(cpu/clock|x87/|$machine)" --benchmark_min_time=0.2 \
        --benchmark_repetitions="$repetitions" --benchmark_out="$work/limits.csv" --benchmark_out_format=csv \
        >/dev/null 2>&1
    singleRuns "$work/limits.csv" | sed "s/^/limit $round /" >>"$work/figures"
    # The same with every core busy, one copy pinned to each, as a core may
    # run slower when all of them work: the limit the all-thread figures
    # meet.
    for c in $(seq 0 $((all - 1))); do
        taskset -c "$c" "$kernels" --benchmark_filter="^(cpu/clock|x87/plotted-step-limit|$machine)\$" \
            --benchmark_min_time=0.2 --benchmark_repetitions="$repetitions" --benchmark_out="$work/busy-$c.csv" \
            --benchmark_out_format=csv >/dev/null 2>&1 &
    done
    wait
    for c in $(seq 0 $((all - 1))); do
        singleRuns "$work/busy-$c.csv" | sed "s/^/busy $round $c /" >>"$work/figures"
    done
    for n in 1 "$threads"; do
        # The calculation lanes and one core more for the window, the
        # application and the benchmark's poll of the picture, which on
        # the lanes' cores would take a quarter of one thread's time.
        if [ "$n" = 1 ]; then cores="$spare,$core"; else cores="0-$((threads < all ? threads : all - 1))"; fi
        (cd "$work" && VORLIX_THREADS="$n" taskset -c "$cores" "$tool" "$repetitions" $names) |
            grep -v '^#' | tail -n +2 |
            awk -v round="$round" -v n="$n" '{ print "load", round, $1, n, $3, $4, $5, $6 }' >>"$work/figures"
    done
done

echo "machine: $all cores; $threads threads on cores 0-$((threads < all ? threads : all - 1)), one thread on cores $spare,$core; best of $repetitions in each of $rounds rounds; load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
awk -v threads="$threads" '
function keep(key, value, high) {
    # best over the rounds, and per round its best; high: larger is better
    if (!(key in best) || (high ? value > best[key] : value < best[key])) best[key] = value
    rk = key SUBSEP round
    if (!(rk in roundBest) || (high ? value > roundBest[rk] : value < roundBest[rk])) roundBest[rk] = value
    keys[key] = high
}
function spread(key,   r, lo, hi, v) {
    for (r = 1; r <= rounds; ++r) {
        v = roundBest[key SUBSEP r]
        if (r == 1 || v < lo) lo = v
        if (r == 1 || v > hi) hi = v
    }
    return hi / lo
}
$1 == "limit" { round = $2; if ($2 > rounds) rounds = $2; keep($3, $4, 1) }
$1 == "busy" { round = $2; keep("busy " $3 " " $4, $5, 1); cores[$3] = 1 }
$1 == "load" {
    round = $2; if ($2 > rounds) rounds = $2
    keep($3 " " $4 " e2e-s", $5, 0); keep($3 " " $4 " e2e", $6, 1)
    keep($3 " " $4 " bare-s", $7, 0); keep($3 " " $4 " bare", $8, 1)
    seen[$3] = 1
}
END {
    clock = best["cpu/clock"]
    issue = 4 * best["x87/plotted-step-limit"]
    transient = issue / 3; plotted = issue / 4; liapunov = issue / 7
    printf "clock %.2f GHz (spread %.2f)\n", clock / 1e9, spread("cpu/clock")
    printf "x87 multiply latency %.1f cycles, add latency %.1f cycles (spreads %.2f, %.2f)\n",
           clock / best["x87/multiply-latency"], clock / best["x87/add-latency"],
           spread("x87/multiply-latency"), spread("x87/add-latency")
    printf "x87 independent multiplications and additions: %.2f a cycle, %.3g a second (spread %.2f)\n",
           issue / clock, issue, spread("x87/plotted-step-limit")
    printf "limits per core, steps/s: transient (3 operations) %.3g, plotted (4) %.3g, Liapunov (7) %.3g\n",
           transient, plotted, liapunov
    # Every core busy: the mean over the cores of the best of each.
    busyCores = 0; busyClock = 0; busyIssue = 0
    for (c in cores) {
        busyCores++; busyClock += best["busy " c " cpu/clock"]; busyIssue += 4 * best["busy " c " x87/plotted-step-limit"]
    }
    busyClock /= busyCores; busyIssue /= busyCores
    printf "every core busy: clock %.2f GHz, x87 %.2f operations a cycle, limits per core %.3g, %.3g, %.3g\n",
           busyClock / 1e9, busyIssue / busyClock, busyIssue / 3, busyIssue / 4, busyIssue / 7
    busyShare = busyIssue / issue
    split("bifurcation/groups-bit-sink liapunov/pairs-bit-sink", kernel, " ")
    printf "one-thread kernels on every core at once, per core over one alone:"
    for (k = 1; k <= 2; ++k) {
        sum = 0
        for (c in cores) sum += best["busy " c " " kernel[k]]
        printf " %s %.2f", kernel[k], sum / busyCores / best[kernel[k]]
    }
    printf "\n\n"
    printf "%-24s %9s %6s %9s %6s %6s %8s %8s %8s %6s %6s %7s %7s\n", "workload", "1, /s", "limit", threads ", /core",
           "limit", "busy", threads "/1", "per core", "e2e/bare", "bare 1", "bare " threads, "spread1", "spread" threads
    split("bifurcation-100000+2000 bifurcation-2000+100000 liapunov-100000 bifurcation-2000+2000", order, " ")
    for (i = 1; i <= 4; ++i) {
        name = order[i]
        if (!(name in seen)) continue
        if (name ~ /^liapunov/) limit = liapunov
        else {
            split(substr(name, 13), tp, "+")
            limit = (tp[1] + tp[2]) / (tp[1] / transient + tp[2] / plotted)
        }
        one = best[name " 1 e2e"]; all = best[name " " threads " e2e"]
        bareOne = best[name " 1 bare"]; bareAll = best[name " " threads " bare"]
        printf "%-24s %9.3g %6.2f %9.3g %6.2f %6.2f %7.2fx %8.2f %8.2f %6.2f %6.2f %7.2f %7.2f\n", name, one,
               one / limit, all / threads, all / threads / limit, all / threads / (limit * busyShare), all / one,
               all / threads / one, all / bareAll,
               bareOne / limit, bareAll / threads / limit, spread(name " 1 e2e"), spread(name " " threads " e2e")
    }
    printf "\n%-24s %9s %9s %8s %9s %9s %7s %7s\n", "workload", "1, s", threads ", s", threads "/1",
           "bare 1, s", "bare " threads, "spread1", "spread" threads
    split("mandelbrot-1600-live mandelbrot-1600-bitmap", order, " ")
    for (i = 1; i <= 2; ++i) {
        name = order[i]
        if (!(name in seen)) continue
        one = best[name " 1 e2e-s"]; all = best[name " " threads " e2e-s"]
        printf "%-24s %9.4f %9.4f %7.2fx %9.4f %9.4f %7.2f %7.2f\n", name, one, all, one / all,
               best[name " 1 bare-s"], best[name " " threads " bare-s"], spread(name " 1 e2e-s"),
               spread(name " " threads " e2e-s")
    }
}' "$work/figures"
echo "per core: the rate per core at $threads threads over the rate at one thread, end to end (goal at least 0.85);"
echo "limit: the rate per core over the limit; busy: the $threads-thread rate per core over the limit with every"
echo "core busy; bare 1, bare $threads: that of the bare kernel;"
echo "e2e/bare: end to end over the bare kernel at $threads threads (goal for 2000+2000 at least 0.8);"
echo "the Mandelbrot set: the goal at $threads threads is at least $threads / 2 over one thread, drawn live."
