#!/usr/bin/env bash
# Sets up a Debian 12 machine for Vorlix, builds it, and then starts the
# explorer (`start`) or runs the whole test suite (`test`). `mpi` sets up
# Open MPI as well and builds vorlix-render against it in build-mpi, then
# runs the cluster tests and the renderer's tests there.
set -euo pipefail

mode="${1:-}"
if [[ "$mode" != "start" && "$mode" != "test" && "$mode" != "mpi" ]]; then
    echo "usage: $0 start|test|mpi" >&2
    exit 2
fi

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
packages=(g++ cmake make pkg-config libgtest-dev libgmock-dev libbenchmark-dev qt6-base-dev libasound2-dev libpng-dev libfreetype-dev libfontconfig-dev fonts-dejavu-core libmpfr-dev libgmp-dev)
if [[ "$mode" == "test" ]]; then
    packages+=(python3 python3-pil desktop-file-utils appstream groff-base dpkg-dev file)
fi
if [[ "$mode" == "mpi" ]]; then
    packages+=(libopenmpi-dev openmpi-bin python3 groff-base)
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
if ((${#missing[@]})); then
    if [[ "$(id -u)" -eq 0 ]]; then
        apt-get update
        DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
    else
        echo "Vorlix needs these packages; install them, then run this command again:" >&2
        echo "  sudo apt-get install -y ${missing[*]}" >&2
        exit 1
    fi
fi

jobs="$(nproc)"
if [[ "$mode" == "mpi" ]]; then
    build="$here/build-mpi"
    cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORLIX_MPI=ON -DVORLIX_BUILD_VIEW=OFF >/dev/null
    cmake --build "$build" -j "$jobs" --target vorlix-render test_render_cluster test_render
    cd "$build"
    exec ctest --output-on-failure -j "$jobs" --timeout 600 -R 'Cluster|Render|Sequence|ViewFile|WindowExport'
fi

build="$here/build"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$jobs"

if [[ "$mode" == "start" ]]; then
    exec "$build/src/vorlix"
fi
cd "$build"
exec ctest --output-on-failure -j "$jobs" --timeout 600
