#!/bin/sh
# Times each workload of bench/workloads end to end through the headless
# application, once on one calculation thread (VORLIX_THREADS=1) and once
# on every hardware thread, side by side in one run, and prints the
# seconds and the speed-up. Extra arguments select workloads by name.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-bench"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVORLIX_BUILD_VIEW=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target vorlix-scenario >/dev/null
tool="$build/tools/vorlix-scenario"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

seconds() {
    start=$(date +%s.%N)
    (cd "$work" && env "$@" >/dev/null)
    end=$(date +%s.%N)
    echo "$start $end" | awk '{ printf "%.3f", $2 - $1 }'
}

echo "machine: $(nproc) hardware threads"
printf '%-32s %10s %10s %8s\n' workload "1 thread" "all" speed-up
for file in "$root"/bench/workloads/*.vsc; do
    name=$(basename "$file" .vsc)
    if [ $# -gt 0 ] && ! echo " $* " | grep -q " $name "; then
        continue
    fi
    one=$(seconds VORLIX_THREADS=1 "$tool" "$file")
    all=$(seconds VORLIX_THREADS="$(nproc)" "$tool" "$file")
    echo "$name $one $all" | awk '{ printf "%-32s %10.3f %10.3f %7.2fx\n", $1, $2, $3, $2 / $3 }'
done
