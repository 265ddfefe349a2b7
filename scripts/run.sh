#!/usr/bin/env bash
# Sets up a fresh machine, builds tilsa and starts it in the current folder
# (where the window keeps its layout in imgui.ini); with --shop, builds and
# starts Tilsa Shop instead, with the job or cut list given if any (it keeps
# its layout and recent jobs under the XDG folders, not here).
# Usage: run.sh [--shop [JOB.tilsa-job | CUTLIST.csv]]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
target=tilsa
program=src/app/tilsa
if [[ $# -gt 0 ]]; then
  [[ $1 == --shop && $# -le 2 ]] || { echo "usage: run.sh [--shop [JOB.tilsa-job | CUTLIST.csv]]" >&2; exit 2; }
  shift
  target=tilsa-shop
  program=src/shop/window/tilsa-shop
fi
bash "$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build/release" -DCMAKE_BUILD_TYPE=Release -DTILSA_TESTS=OFF >/dev/null
cmake --build "$root/build/release" --target "$target" -j "$(nproc)"
exec "$root/build/release/$program" "$@"
