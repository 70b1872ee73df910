#!/usr/bin/env bash
# The two commands of the README:
#   ./capy.sh play [game options]   set up, build (release) and start the game
#   ./capy.sh test                  set up, build (debug, sanitizers) and run every test
#   ./capy.sh web [--build-only]    set up, build the web version into build-web/ and serve it
#   ./capy.sh package               set up, build (release) and make the .deb in build/package/
# and a few helpers: build, sim, levels, bench, fuzz [SECONDS].
# CAPY_LONG_RUN=1 ./capy.sh test runs the long kill, soak and fuzz runs.
set -euo pipefail
cd "$(dirname "$0")"
JOBS=${JOBS:-$(nproc)}

configure() { # dir build-type extra-args...
  local dir=$1 type=$2; shift 2
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null
  fi
}

release() {
  ./tools/setup.sh
  configure build/release Release -DCAPY_TESTS=OFF
  cmake --build build/release -j "$JOBS"
}

cmd=${1:-play}; [ $# -gt 0 ] && shift
case "$cmd" in
  play)
    release
    exec build/release/capy "$@" ;;
  build)
    release ;;
  sim)
    release
    exec build/release/capy-sim "$@" ;;
  package)
    release
    mkdir -p build/package
    (cd build/release && cpack -G DEB -B "$PWD/../package" >/dev/null)
    ls build/package/*.deb ;;
  levels)
    release
    exec build/release/capy-levels "$@" ;;
  test)
    ./tools/setup.sh
    # Line tables are all the sanitizers' reports need; full debug info made the test tree ~5 GB.
    configure build/test Debug -DCAPY_SANITIZE=ON -DCAPY_WERROR=ON -DCAPY_BENCH=ON -DCMAKE_CXX_FLAGS_DEBUG=-g1
    cmake --build build/test -j "$JOBS"
    ctest --test-dir build/test --output-on-failure -j "$JOBS" "$@"
    # A short run of each fuzz target (CAPY_LONG_RUN=1: ten minutes each), in its own clang build.
    JOBS=$JOBS tools/fuzz.sh ;;
  fuzz)
    ./tools/setup.sh
    JOBS=$JOBS exec tools/fuzz.sh "$@" ;;
  web)
    ./tools/setup.sh
    ./tools/web/build.sh
    if [ "${1:-}" = "--build-only" ]; then exit 0; fi
    echo "web: serving build-web/ (Ctrl-C stops)"
    exec node tools/web/serve.mjs build-web "${PORT:-8080}" ;;
  bench)
    release
    cmake -S . -B build/release -DCAPY_BENCH=ON >/dev/null
    cmake --build build/release -j "$JOBS"
    for b in build/release/bench_*; do "$b" "$@"; done ;;
  *)
    echo "usage: $0 play|test|build|sim|levels|bench|fuzz|web [--build-only]|package" >&2; exit 2 ;;
esac
