#!/usr/bin/env bash
# Installs the Debian packages that building and running tilsa need, with
# --package also what making its Debian package needs, and with --test what
# the tests need besides. Quick when everything is present: the
# package lists are refreshed only when something has to be installed.
set -euo pipefail

packages=(
  cmake g++ pkg-config
  libimgui-dev libstb-dev libglfw3-dev libgl-dev libgl1-mesa-dri libhpdf-dev
  libcli11-dev libcsv-dev nlohmann-json3-dev coinor-libclp-dev coinor-libcbc-dev
)
if [[ "${1:-}" == "--test" || "${1:-}" == "--package" ]]; then
  packages+=(dpkg-dev file)
fi
if [[ "${1:-}" == "--test" ]]; then
  packages+=(libgtest-dev libbenchmark-dev libx11-dev xvfb xdotool poppler-utils qpdf python3
             desktop-file-utils lintian man-db)
fi

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
