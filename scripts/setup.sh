#!/usr/bin/env bash
# Installs the Debian packages that building and running tilsa need, with
# --package also what making its Debian package needs, and with --test what
# the tests need besides; --list prints those packages, one a line, instead.
# This list is the one source of the project's packages: the dependency
# check in tests/dependencies fails the tests when the build reads a file
# from a package that it does not pull in. Quick when everything is present:
# the package lists are refreshed only when something has to be installed.
set -euo pipefail

list=false
purpose=build
for argument in "$@"; do
  case $argument in
    --list) list=true ;;
    --package) purpose=package ;;
    --test) purpose=test ;;
    *) echo "usage: setup.sh [--list] [--package | --test]" >&2; exit 2 ;;
  esac
done

# fonts-dejavu-core: the shop sheet and the labels embed DejaVu Sans when
# they are written.
packages=(
  cmake g++ pkg-config
  libimgui-dev libstb-dev libglfw3-dev libgl-dev libgl1-mesa-dri libhpdf-dev libzint-dev
  libcli11-dev libcsv-dev nlohmann-json3-dev coinor-libclp-dev coinor-libcbc-dev
  zlib1g-dev fonts-dejavu-core
)
if [[ $purpose != build ]]; then
  packages+=(dpkg-dev file)
fi
if [[ $purpose == test ]]; then
  packages+=(libgtest-dev libbenchmark-dev libx11-dev libxdamage-dev xvfb xdotool poppler-utils zbar-tools qpdf python3
             desktop-file-utils shared-mime-info lintian man-db)
fi

if $list; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "setup.sh: installing ${missing[*]} and what they need; this takes some minutes on a new machine"
sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
echo "setup.sh: refreshing the package lists"
"${sudo[@]}" apt-get update -qq
# apt names every package it installs, then reports each download and each
# package it unpacks and sets up; into a log, without dpkg's terminal progress.
options=(-y -q --no-install-recommends)
[[ -t 1 ]] || options+=(-o Dpkg::Use-Pty=0)
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install "${options[@]}" "${missing[@]}"
