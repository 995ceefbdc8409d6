#!/usr/bin/env bash
# Set up a Debian machine for Tavol, build it, and start it or test it.
#   ./build.sh run    install what is missing, build, start the program
#   ./build.sh test   install what is missing, build, run every test
#                     (a Release build and an AddressSanitizer/UBSan build)
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(build-essential cmake ninja-build ccache pkg-config
          libgtest-dev libgmock-dev libbenchmark-dev
          qt6-base-dev qt6-base-dev-tools fonts-dejavu-core
          xvfb xauth
          clang libclang-rt-14-dev)  # the fuzz target of the sanitizer build

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get install -y --no-install-recommends "${missing[@]}" \
    || { $sudo apt-get update && $sudo apt-get install -y --no-install-recommends "${missing[@]}"; }
}

jobs=$(nproc 2>/dev/null || echo 2)
# ccache may serve compilations that use precompiled headers
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime

configure_and_build() { # dir, extra cmake arguments...
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@"
  cmake --build "$dir" -j "$jobs"
}

run_tests() { # dir
  ctest --test-dir "$1" -j "$jobs" --output-on-failure --timeout 600
}

case "${1:-}" in
  run)
    install_missing
    configure_and_build build/release -DCMAKE_BUILD_TYPE=Release -DTAVOL_BUILD_TESTS=OFF -DTAVOL_BUILD_BENCH=OFF
    if [ -x build/release/gui/app/tavol ]; then
      if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
        echo "No display: Tavol needs a graphical session (DISPLAY or WAYLAND_DISPLAY)." >&2
        exit 1
      fi
      exec build/release/gui/app/tavol
    fi
    echo "Built the KALDUX library and tools in build/release; the desktop program is not part of this version yet."
    ;;
  test)
    install_missing
    export KALDUX_INTERACTIVE=0 QT_QPA_PLATFORM=offscreen
    configure_and_build build/release -DCMAKE_BUILD_TYPE=Release -DTAVOL_BUILD_TESTS=ON -DTAVOL_BUILD_BENCH=OFF
    run_tests build/release
    # the sanitizer build takes the start-point tables the Release build traced (its own
    # tracing would take some ten times as long)
    configure_and_build build/asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS=-O1 \
      -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DTAVOL_SANITIZE=ON \
      -DTAVOL_START_TABLES_FROM="$PWD/build/release/init"
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      run_tests build/asan
    ;;
  *)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
