#!/usr/bin/env bash
# Builds the web version into build-web/ (index.html, manifest.webmanifest, sw.js, icons/ and the
# game's script, wasm and data under names that carry their digest):
#   tools/web/build.sh
# the libraries from Debian's source packages (tools/web/deps.sh), the sprites and music by the
# native build (build-web/host, or the configured native build CAPY_WEB_HOST names), then the game
# with Emscripten. Each step is skipped when current.
set -euo pipefail
cd "$(dirname "$0")/../.."
OUT=build-web
JOBS=${JOBS:-$(nproc)}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

tools/web/deps.sh "$OUT"

HOST=${CAPY_WEB_HOST:-$OUT/host}
if [ ! -f "$HOST/CMakeCache.txt" ]; then
  cmake -S . -B "$HOST" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCAPY_TESTS=OFF -DCAPY_BENCH=OFF >/dev/null
fi
cmake --build "$HOST" -j "$JOBS" --target capy_web_assets

if [ ! -f "$OUT/game/CMakeCache.txt" ]; then
  emcmake cmake -S . -B "$OUT/game" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCAPY_TESTS=OFF -DCAPY_BENCH=OFF \
    -DCAPY_WEB_DEPS="$PWD/$OUT/deps/prefix" -DCAPY_WEB_ASSETS="$(realpath "$HOST")/web-assets" >/dev/null
fi
cmake --build "$OUT/game" -j "$JOBS"
# The page as one whole: no file of an earlier build stays beside it.
find "$OUT" -maxdepth 1 -type f -delete
rm -rf "$OUT/icons"
cp -r "$OUT/game/page/." "$OUT/"
