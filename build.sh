#!/usr/bin/env bash
# Sets up, builds and runs the game or its tests on Debian.
#   ./build.sh run     install what is missing, build, start the game
#   ./build.sh test    install what is missing, build, run every test
# BUILD_DIR (default: build) and SANITIZE=1 (AddressSanitizer + UBSan)
# choose the build tree.
set -euo pipefail
cd "$(dirname "$0")"

mode=${1:-run}
build_dir=${BUILD_DIR:-build}
sanitize=${SANITIZE:-0}

install_packages() {
  local missing=()
  local pkg
  while read -r pkg; do
    [[ -z "$pkg" || "$pkg" == \#* ]] && continue
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" \
      || missing+=("$pkg")
  done < packages.txt
  [[ ${#missing[@]} -eq 0 ]] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [[ $(id -u) -ne 0 ]] && sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

configure_and_build() {
  local san=OFF
  [[ "$sanitize" == 1 ]] && san=ON
  cmake -S . -B "$build_dir" -DE2_SANITIZE="$san"
  cmake --build "$build_dir" -j "$(nproc)"
}

install_packages
configure_and_build

case "$mode" in
  run)
    exec "$build_dir/lumivane-tarsel" "${@:2}"
    ;;
  test)
    cd "$build_dir"
    export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
    ctest --output-on-failure -j "$(nproc)" --timeout 300
    ;;
  build)
    ;;
  *)
    echo "usage: $0 run|test|build" >&2
    exit 2
    ;;
esac
