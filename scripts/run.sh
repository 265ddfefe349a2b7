#!/usr/bin/env bash
# Sets up a fresh machine, builds tilsa and starts it in the current folder
# (where the window keeps its layout in imgui.ini).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build/release" -DCMAKE_BUILD_TYPE=Release -DTILSA_TESTS=OFF >/dev/null
cmake --build "$root/build/release" --target tilsa -j "$(nproc)"
exec "$root/build/release/src/app/tilsa"
