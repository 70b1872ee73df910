#!/usr/bin/env bash
# The level set at a glance: every level's starting board as the game shows it (a capy-sim
# screenshot after the level opens), with its number, type, any element it introduces and the
# figures of `capy-levels report` under it, in one picture.
#   tools/contact_sheet.sh OUT.png [BUILD_DIR] [RESOURCES_DIR]   (defaults: build/rel, resources)
# With CAPY_SHEET_SHOTS=DIR the single screenshots (N.png, 540 x 960) are kept in DIR.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:?usage: contact_sheet.sh OUT.png [BUILD_DIR] [RESOURCES_DIR]}"
build="${2:-$root/build/rel}"
resources="$(cd "${3:-$root/resources}" && pwd)"
cmake --build "$build" --target capy-sim capy-levels capy-contact-sheet >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

"$build/capy-levels" report --json "$resources" >"$work/report.json"
for level in $(seq 1 40); do
  {
    echo "kv set bestLevel int $level"
    # Introductions and notices would cover the board; the board is what is looked at here.
    for key in Freeze Shuffle Rocket KeyAndLock LockedCell Stone LockDirection; do
      echo "kv set Introduce_$key int 1"
    done
    echo "start"
    echo "advance 6"
    if [ "$level" -gt 1 ]; then
      echo "click MainMenu.PressedPlayBtn"
      echo "advance 3.5"
    fi
    echo "screenshot $work/$level.png"
  } >"$work/$level.sim"
  (cd "$work" && "$build/capy-sim" --store "$work/profile$level.db" --screen 540x960 --resources "$resources" \
     "$work/$level.sim" >/dev/null)
done
"$build/capy-contact-sheet" "$out" "$work" "$work/report.json" "$resources/LevelInfoTable.json"
if [ -n "${CAPY_SHEET_SHOTS:-}" ]; then
  mkdir -p "$CAPY_SHEET_SHOTS"
  cp "$work"/*.png "$CAPY_SHEET_SHOTS/"
fi
