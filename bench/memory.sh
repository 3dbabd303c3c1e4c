#!/bin/sh
# Peak resident memory of a 9999 x 9999 one-bit bifurcation diagram against
# the program's idle size, each measured by GNU time (/usr/bin/time -v) on
# a headless scenario run. The difference is set against the 12.5 MB the
# picture takes packed at one bit a pel; it should stay within 1.2 times
# that. Needs GNU time (apt-get install time) and a build of the scenario
# runner: BUILD names its build folder (default: build).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build="${BUILD:-$root/build}"
case "$build" in
/*) ;;
*) build="$PWD/$build" ;;
esac
runner="$build/tools/vorlix-scenario"
if [ ! -x /usr/bin/time ]; then
    echo "GNU time is missing: apt-get install time" >&2
    exit 2
fi
if [ ! -x "$runner" ]; then
    echo "no scenario runner at $runner: build it first, or set BUILD" >&2
    exit 2
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat >"$work/idle.vsc" <<'EOF'
start
sleep 200
EOF
cat >"$work/diagram.vsc" <<'EOF'
open LogisticMapWindow resolutionX=9999 resolutionY=9999 transientIterations=2 plotIterations=2
wait-dialog ""
press 1
wait-done LogisticMap 600
expect-picture LogisticMap 9999 9999
EOF

# Peak resident set size of one scenario run, in KiB.
peak() {
    (cd "$work" && /usr/bin/time -v "$runner" "$1" >"$work/out" 2>"$work/time") || {
        cat "$work/out" "$work/time" >&2
        exit 1
    }
    sed -n 's/.*Maximum resident set size (kbytes): *//p' "$work/time"
}

idle=$(peak idle.vsc)
diagram=$(peak diagram.vsc)
awk -v idle="$idle" -v diagram="$diagram" 'BEGIN {
    picture = 12.5e6
    above = (diagram - idle) * 1024
    printf "idle run:          %8.1f MB peak resident\n", idle * 1024 / 1e6
    printf "9999 x 9999 1-bit: %8.1f MB peak resident\n", diagram * 1024 / 1e6
    printf "above idle:        %8.1f MB = %.2f x the picture'"'"'s 12.5 MB (limit 1.2)\n", above / 1e6, above / picture
    exit above <= 1.2 * picture ? 0 : 1
}'
