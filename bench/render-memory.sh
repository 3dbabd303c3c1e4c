#!/bin/sh
# Peak resident memory of vorlix-render writing a 9999 x 9999 bifurcation
# diagram as PNG, without a display, against an idle run of the program (a
# 51 x 51 diagram), each measured by GNU time (/usr/bin/time -v). The
# difference is set against the 12.5 MB the picture takes at one bit a pel
# and must stay below twice that. (The dialog takes resolutions below
# 10000, so 9999 is the largest diagram there is.) Needs GNU time
# (apt-get install time) and a build of vorlix-render: BUILD names its build
# folder (default: build).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build="${BUILD:-$root/build}"
case "$build" in
/*) ;;
*) build="$PWD/$build" ;;
esac
render="$build/src/vorlix-render"
if [ ! -x /usr/bin/time ]; then
    echo "GNU time is missing: apt-get install time" >&2
    exit 2
fi
if [ ! -x "$render" ]; then
    echo "no vorlix-render at $render: build it first, or set BUILD" >&2
    exit 2
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Peak resident set size of one render, in KiB, and its wall time.
peak() {
    name=$1
    shift
    (cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY /usr/bin/time -v "$render" "$@" -o "$name" --quiet \
        >"$work/out" 2>"$work/time") || {
        cat "$work/out" "$work/time" >&2
        exit 1
    }
    sed -n 's/.*Maximum resident set size (kbytes): *//p' "$work/time"
}

idle=$(peak idle.png bifurcation resolutionX=51 resolutionY=51 transientIterations=2 plotIterations=2)
diagram=$(peak diagram.png bifurcation resolutionX=9999 resolutionY=9999 transientIterations=2 plotIterations=2)
file "$work/diagram.png" 2>/dev/null || ls -l "$work/diagram.png"
awk -v idle="$idle" -v diagram="$diagram" 'BEGIN {
    picture = 12.5e6
    above = (diagram - idle) * 1024
    printf "idle render:         %8.1f MB peak resident\n", idle * 1024 / 1e6
    printf "9999 x 9999 PNG:     %8.1f MB peak resident\n", diagram * 1024 / 1e6
    printf "above idle:          %8.1f MB = %.2f x the picture'"'"'s 12.5 MB (limit 2)\n", above / 1e6, above / picture
    exit above < 2 * picture ? 0 : 1
}'
