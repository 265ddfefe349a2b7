#!/usr/bin/env bash
# Sets up a fresh machine, builds tilsa with its tests twice, plainly and
# with AddressSanitizer and UndefinedBehaviorSanitizer (leaks detected, any
# finding fails), checks that setup.sh installs every package the builds
# read from, and runs every test of both builds, with an Xvfb server of
# their own for the tests that open a window; then makes the Debian package
# and checks it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh" --test

jobs=$(nproc)
cmake -S "$root" -B "$root/build/test" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build/test" -j "$jobs"
cmake -S "$root" -B "$root/build/sanitize" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTILSA_SANITIZE=ON >/dev/null
cmake --build "$root/build/sanitize" -j "$jobs"
bash "$root/tests/dependencies/check-dependencies-test.sh" "$root/build/test" "$root/build/sanitize"

source "$root/scripts/xvfb.sh"

export UBSAN_OPTIONS=print_stacktrace=1
ctest --test-dir "$root/build/test" --output-on-failure -j "$jobs"
ctest --test-dir "$root/build/sanitize" --output-on-failure -j "$jobs"
bash "$root/tests/packaging/check-package.sh"
