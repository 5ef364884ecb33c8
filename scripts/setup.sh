#!/usr/bin/env bash
# Shared by run.sh and test.sh: installs what is missing, then configures and builds.
# Usage: setup.sh BUILD_DIR [--target TARGET] [extra CMake arguments...]
set -euo pipefail

packages=(build-essential cmake ninja-build qt6-base-dev libgl-dev fonts-liberation2
          # the copy tests' scratch file systems (those of Windows' making through FUSE too),
          # the display of the window benchmark, its screen reader's session, and what
          # measures the memory benchmark
          xfsprogs dosfstools ntfs-3g exfat-fuse exfatprogs xvfb at-spi2-core python3-pyatspi time
          # the session bus of its own on which a test hears what the window tells the desktop
          dbus-daemon
          # the validators of the installed desktop files and of the Debian package, and what the
          # package is made with
          desktop-file-utils appstream man-db lintian file
          # the helpers most users' bash loads, with which the shell completion is tried too
          bash-completion
          # the property tests and the run-order test, and the compiler and libFuzzer of the
          # fuzz targets
          librapidcheck-dev clang libclang-rt-14-dev
          # the hash that verifies copies
          libxxhash-dev)

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$1"
shift
target=()
if [ "${1:-}" = "--target" ]; then
    target=(--target "$2")
    shift 2
fi
cmake -S "$root" -B "$root/$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$root/$build" "${target[@]}"
