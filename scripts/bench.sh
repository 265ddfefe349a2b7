#!/usr/bin/env bash
# Sets up a fresh machine, builds the benchmarks with optimizations and runs
# them: packing against sorting, the report, one frame of each window, a cut list at the
# piece bound end to end, the planner, its peak memory, shop lists of every
# kind, the classic bin-packing instances and lists of the AI and ANI kinds.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh" --test
build="$root/build/bench"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTILSA_TESTS=OFF -DTILSA_BENCHMARKS=ON >/dev/null
cmake --build "$build" -j "$(nproc)"
for bench in PackingBench ReportBench FrameBench ShopFrameBench EndToEndBench PlannerBench; do
  "$build/bench/$bench" "$@"
done
# tilsa-plan's peak memory at a million and ten million pieces.
"$build/bench/PlannerMemoryBench"
"$build/bench/ShopListBench" "$build/src/cli/tilsa-plan" --lists 20 --seed 1
# The classic instances with proven optima, where they are at hand.
if [[ -f "$root/../shared/bpp/optima.tsv" ]]; then
  "$build/bench/OptimumBench" "$root/../shared/bpp"
fi
"$build/bench/OptimumBench" --generate ai --items 202 --count 10 --seed 1
"$build/bench/OptimumBench" --generate ani --items 201 --count 10 --seed 1
