#!/usr/bin/env bash
# Draws a fresh level set from tools/levelgen/plan.txt: the best candidate of each line becomes
# OUT_DIR/Levels/N.json (level 1, the tutorial, and the level info table are copied as they are),
# ready for `capy-levels check OUT_DIR` and `capy-levels report OUT_DIR`.
#   tools/levelgen/make_set.sh OUT_DIR [BUILD_DIR] [LEVEL...]   (default build: build/rel)
set -euo pipefail

root="$(cd "$(dirname "$0")/../.." && pwd)"
out="${1:?usage: make_set.sh OUT_DIR [BUILD_DIR] [LEVEL...]}"
build="${2:-$root/build/rel}"
shift $(( $# >= 2 ? 2 : 1 ))
cmake --build "$build" --target capy-levelgen >/dev/null
mkdir -p "$out/Levels"
cp "$root/resources/Levels/1.json" "$out/Levels/1.json"
cp "$root/resources/LevelInfoTable.json" "$out/LevelInfoTable.json"
grep -v '^#' "$root/tools/levelgen/plan.txt" | while read -r level args; do
  [ -n "$level" ] || continue
  if [ $# -gt 0 ] && ! printf '%s\n' "$@" | grep -qx "$level"; then continue; fi
  # shellcheck disable=SC2086
  # A line of the plan may give its own seed, tries or climb after the defaults.
  if "$build/capy-levelgen" --seed "$level" --tries 20 --climb 1500 $args --keep 1 --out "$out/candidate$level" \
       >"$out/candidate$level.txt"; then
    mv "$out/candidate$level.0.json" "$out/Levels/$level.json"
    echo "level $level: $(grep -m1 '  moves' "$out/candidate$level.txt")"
  else
    echo "level $level: no candidate met the plan" >&2
  fi
done
