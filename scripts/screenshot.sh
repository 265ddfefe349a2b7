#!/usr/bin/env bash
# Makes docs/tilsa-shop.png, the README's picture of Tilsa Shop: the
# README's example imported, set up and planned in the real program under
# an Xvfb server of its own, as the test of that example drives it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh" --test
build="$root/build/screenshot"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc)" --target tilsa-shop shop_program_tests
source "$root/scripts/xvfb.sh"
TILSA_SCREENSHOT="$root/docs/tilsa-shop.png" "$build/tests/shop/window/shop_program_tests" \
  --gtest_filter=ShopProgram.TheReadmeExamplePlansOptimalFromTheImportedFiles
