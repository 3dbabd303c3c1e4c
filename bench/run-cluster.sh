#!/bin/sh
# Scaling of vorlix-render over MPI ranks on this machine: a 64-frame
# Mandelbrot zoom sequence (frames handed out) and a bifurcation poster
# (one picture's columns split), each at 1, 2, 4 and 8 ranks with
# threads per rank = cores / ranks rounded up, against one process with
# every thread (the build without MPI, no launcher). Every configuration
# runs ROUNDS times (default 2), the rounds interleaved so that a change
# of the machine's load falls on all of them alike; the best time counts.
# The load (uptime) is printed before and after, and the launcher's own
# start and end (mpirun of vorlix-render --version) at each rank count,
# which a render on ranks pays on top of its work.
#
# ONE names the one-process program (default build/src/vorlix-render),
# MPI the MPI build's (default build-mpi/src/vorlix-render); CORES the
# cores to fill (default nproc). Every output is checked byte for byte
# against the one process's.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
one="${ONE:-$root/build/src/vorlix-render}"
mpi="${MPI:-$root/build-mpi/src/vorlix-render}"
cores="${CORES:-$(nproc)}"
rounds="${ROUNDS:-2}"
launch="mpirun --oversubscribe --allow-run-as-root --bind-to none"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

printf 'xMin = -0.7436438870372\nxMax = -0.7436438870370\nyMin = 0.1318259042052\nyMax = 0.1318259042054\n' \
    >"$work/target.view"
sequence="mandelbrot resolutionX=1280 resolutionY=960 iterations=4000 --frames 64 --to $work/target.view --quiet"
poster="bifurcation resolutionX=9999 resolutionY=2000 transientIterations=999999 plotIterations=999999 --quiet"

seconds() {
    start=$(date +%s.%N)
    "$@" >/dev/null
    end=$(date +%s.%N)
    echo "$end - $start" | bc
}

# run NAME RANKS: one configuration of both renders into a folder of its
# own; RANKS 0 is the one process.
run() {
    folder="$work/$1"
    rm -rf "$folder" && mkdir -p "$folder"
    if [ "$2" -eq 0 ]; then
        s=$(cd "$folder" && seconds "$one" $sequence -o f.png)
        p=$(cd "$folder" && seconds "$one" $poster -o poster.png)
    else
        threads=$(((cores + $2 - 1) / $2))
        s=$(cd "$folder" && seconds $launch -np "$2" "$mpi" $sequence -o f.png --threads "$threads")
        p=$(cd "$folder" && seconds $launch -np "$2" "$mpi" $poster -o poster.png --threads "$threads")
    fi
    l=0
    if [ "$2" -ne 0 ]; then
        l=$(seconds $launch -np "$2" "$mpi" --version)
    fi
    echo "$1 $s $p $l" >>"$work/times"
    if [ "$2" -ne 0 ]; then
        for file in "$work/one"/*; do
            cmp -s "$file" "$folder/$(basename "$file")" || { echo "$1: $(basename "$file") differs" >&2; exit 1; }
        done
    fi
}

echo "load before: $(uptime)"
round=0
while [ "$round" -lt "$rounds" ]; do
    run one 0
    for ranks in 1 2 4 8; do
        run "np$ranks" "$ranks"
    done
    round=$((round + 1))
done
echo "load after:  $(uptime)"

best() {
    awk -v name="$1" -v column="$2" '$1 == name && (best == "" || $column < best) { best = $column } END { print best }' \
        "$work/times"
}
oneSequence=$(best one 2)
onePoster=$(best one 3)
echo "seconds (best of $rounds); efficiency = one process's time / this time; launch = mpirun of --version"
printf '%-10s %8s %8s %10s %8s %10s %7s %12s\n' config threads sequence efficiency poster efficiency launch \
    "w/o launch"
printf '%-10s %8s %8.2f %10s %8.2f %10s\n' "1 process" "$cores" "$oneSequence" 1.00 "$onePoster" 1.00
for ranks in 1 2 4 8; do
    s=$(best "np$ranks" 2)
    p=$(best "np$ranks" 3)
    l=$(best "np$ranks" 4)
    printf '%-10s %8s %8.2f %10.2f %8.2f %10.2f %7.2f %12.2f\n' "$ranks ranks" "$ranks x $(((cores + ranks - 1) / ranks))" \
        "$s" "$(echo "$oneSequence / $s" | bc -l)" "$p" "$(echo "$onePoster / $p" | bc -l)" "$l" \
        "$(echo "$onePoster / ($p - $l)" | bc -l)"
done
