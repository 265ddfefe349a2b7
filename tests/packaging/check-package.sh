#!/usr/bin/env bash
# Checks the Debian package that scripts/package.sh makes: the menu entries
# validate, lintian finds no error, and the package unpacked into a
# temporary root holds every file, with programs that run and job files
# that the desktop knows and opens in Tilsa Shop.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
failures=0
passes=0
check() {  # check NAME COMMAND...
  local name=$1
  shift
  if "$@"; then
    passes=$((passes + 1))
  else
    echo "FAILED: $name" >&2
    failures=$((failures + 1))
  fi
}

deb=$(bash "$root/scripts/package.sh" | tail -n 1)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

for entry in io.github.tilsa.Tilsa io.github.tilsa.TilsaShop; do
  check "desktop entry $entry validates" desktop-file-validate "$root/packaging/$entry.desktop"
done

lintian_errors() {
  # Lintian refuses nothing as root but says so; only its E: tags count.
  ! lintian "$deb" 2>/dev/null | grep '^E:'
}
check "lintian finds no error" lintian_errors

dpkg -x "$deb" "$scratch/root"
for file in usr/bin/tilsa usr/bin/tilsa-plan usr/bin/tilsa-shop \
    usr/share/applications/io.github.tilsa.Tilsa.desktop \
    usr/share/applications/io.github.tilsa.TilsaShop.desktop \
    usr/share/icons/hicolor/scalable/apps/io.github.tilsa.Tilsa.svg \
    usr/share/icons/hicolor/256x256/apps/io.github.tilsa.Tilsa.png \
    usr/share/icons/hicolor/scalable/apps/io.github.tilsa.TilsaShop.svg \
    usr/share/icons/hicolor/256x256/apps/io.github.tilsa.TilsaShop.png \
    usr/share/mime/packages/io.github.tilsa.TilsaShop.xml \
    usr/share/man/man1/tilsa.1.gz usr/share/man/man1/tilsa-plan.1.gz usr/share/man/man1/tilsa-shop.1.gz \
    usr/share/doc/tilsa/README.md usr/share/doc/tilsa/copyright usr/share/doc/tilsa/changelog.gz \
    usr/share/doc/tilsa/tilsa-job.schema.json; do
  check "package holds $file" test -s "$scratch/root/$file"
done

version=$(dpkg-deb -f "$deb" Version)
check "installed tilsa-plan --version" test "$("$scratch/root/usr/bin/tilsa-plan" --version)" = "tilsa-plan $version"
# Read whole before grep: grep -q stops at the first match, and the program
# writing the rest of the help into the closed pipe would fail the check.
help_runs() {
  local help
  help=$(HOME="$scratch" "$scratch/root/usr/bin/tilsa-plan" --help) && grep -q "Examples:" <<<"$help"
}
check "installed tilsa-plan --help" help_runs
plans_example() {
  (cd "$scratch" && HOME="$scratch" "$scratch/root/usr/bin/tilsa-plan" "$root/examples/shop-cuts.csv" \
     --stock-file "$root/examples/shop-stock.csv" --kerf 1/8 --time-limit 2 -q --json plan.json >/dev/null) &&
    python3 -c "import json,sys; json.load(open(sys.argv[1]))" "$scratch/plan.json"
}
check "installed tilsa-plan plans the example" plans_example
shop_help() {
  local help
  help=$(HOME="$scratch" "$scratch/root/usr/bin/tilsa-shop" --help) && grep -q "Usage: tilsa-shop" <<<"$help"
}
check "installed tilsa-shop --help" shop_help
# Under the test command's Xvfb: the installed Tilsa Shop opens its window
# with the example cut list imported (a new job, changed: "*New job").
shop_opens_example() {
  [[ -n ${DISPLAY:-} ]] || return 0
  local pid found=1
  HOME="$scratch" PATH=/usr/bin:/bin "$scratch/root/usr/bin/tilsa-shop" "$root/examples/shop-cuts.csv" \
    >/dev/null 2>"$scratch/shop.err" &
  pid=$!
  for _ in $(seq 300); do
    if xdotool search --name '^\*New job - Tilsa Shop$' >/dev/null 2>&1; then
      found=0
      break
    fi
    sleep 0.1
  done
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  [[ $found -eq 0 ]] || cat "$scratch/shop.err" >&2
  return $found
}
check "installed tilsa-shop opens a window with the example imported" shop_opens_example
man_pages_read() {
  for page in tilsa tilsa-plan tilsa-shop; do
    [[ -z $(MANWIDTH=80 man --warnings -l "$scratch/root/usr/share/man/man1/$page.1.gz" 2>&1 >/dev/null) ]] || return 1
  done
}
check "manual pages read without warnings" man_pages_read
# The databases that Debian's triggers build from the installed files, built
# here into the unpacked root: a job file is a Tilsa job, a kind of JSON,
# and Tilsa Shop opens it and CSV files. update-mime-database says a file
# it cannot parse on standard error and still succeeds.
job_files_open_in_shop() {
  local share=$scratch/root/usr/share problems
  problems=$(XDG_DATA_DIRS=$share update-mime-database "$share/mime" 2>&1) && [[ -z $problems ]] &&
    grep -qx '[0-9]*:application/x-tilsa-job:\*\.tilsa-job' "$share/mime/globs2" &&
    grep -qx 'application/x-tilsa-job application/json' "$share/mime/subclasses" &&
    update-desktop-database "$share/applications" &&
    grep -qx 'application/x-tilsa-job=io.github.tilsa.TilsaShop.desktop;' "$share/applications/mimeinfo.cache" &&
    grep -q '^text/csv=.*io.github.tilsa.TilsaShop.desktop;' "$share/applications/mimeinfo.cache" || {
    echo "$problems" >&2
    return 1
  }
}
check "job files are Tilsa jobs and open in Tilsa Shop" job_files_open_in_shop
depends_computed() { dpkg-deb -f "$deb" Depends | grep -q 'libhpdf'; }
check "dependencies come from the binaries" depends_computed
depends_on_font() { dpkg-deb -f "$deb" Depends | grep -qw 'fonts-dejavu-core'; }
check "depends on the font the shop sheet embeds" depends_on_font

echo "packaging: $passes passed, $failures failed"
[[ $failures -eq 0 ]]
