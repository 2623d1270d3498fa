#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need (only those missing),
# then configures and builds the project into build/ (or $BUILD_DIR); extra arguments go to cmake.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

packages=(
  cmake pkg-config g++ make
  libsdl2-dev libsdl2-mixer-dev libglew-dev libdevil-dev libfreetype-dev
  libtinyxml-dev libglm-dev libassimp-dev fonts-dejavu-core lame
  xvfb xauth libgl1-mesa-dri mesa-utils xdotool
  libgtest-dev libgmock-dev libbenchmark-dev assimp-testmodels
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y --no-install-recommends "${missing[@]}"
fi

build_dir="${BUILD_DIR:-$root/build}"
build_type="${BUILD_TYPE:-Release}"
cmake -S "$root" -B "$build_dir" -DCMAKE_BUILD_TYPE="$build_type" ${CMAKE_ARGS:-} "$@"
cmake --build "$build_dir" -j "$(nproc)"
