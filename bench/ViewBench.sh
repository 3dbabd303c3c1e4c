#!/bin/sh
# Builds the view benchmark in Release and runs it on Qt's offscreen
# platform (set QT_QPA_PLATFORM to run it on another).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-bench-view"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVORLIX_BUILD_VIEW=ON -DVORLIX_BUILD_BENCH=ON >/dev/null
cmake --build "$build" -j8 --target vorlix_view_bench >/dev/null
"$build/bench/vorlix_view_bench" "$@"
