#!/usr/bin/env bash
# Sets up a fresh machine, builds tilsa-plan and runs it with the arguments
# given, in the current folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build/release" -DCMAKE_BUILD_TYPE=Release -DTILSA_TESTS=OFF >/dev/null
cmake --build "$root/build/release" --target tilsa-plan -j "$(nproc)" >/dev/null
exec "$root/build/release/src/cli/tilsa-plan" "$@"
