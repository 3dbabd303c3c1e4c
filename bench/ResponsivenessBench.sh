#!/bin/sh
# Builds the responsiveness benchmark in Release and runs it on Qt's
# offscreen platform (set QT_QPA_PLATFORM to run it on another). Arguments
# go to the benchmark: TRANSIENT [PLOT [SIDE]] iterations and picture side.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-bench-view"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVORLIX_BUILD_VIEW=ON -DVORLIX_BUILD_BENCH=ON >/dev/null
cmake --build "$build" -j8 --target vorlix_responsiveness_bench >/dev/null
"$build/bench/vorlix_responsiveness_bench" "$@"
