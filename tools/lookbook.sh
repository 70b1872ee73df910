#!/usr/bin/env bash
# Makes the look-book: capy-sim pictures of the loading scene (and of a stalled start with its
# retry button), the level-1 tutorial, the home screen, the sample board of resources/LookBook
# (every capybara size and marker, a bump, a key in flight, a drag with the can-place marker, a
# rescue with wings, head shakes), the sizes board (every size, every marker on every facing), the
# countdown's last seconds and the lose screen after it, the booster purchase, in-use and
# introduction popups, an element introduction and the super hard notice, the help for a stuck
# player (hint, refused tap and turn, held path, crouch, frost), relaxed play, the win screen with
# its coins in flight, the settings, cheat,
# notice, reward, warning, waiting and no-room popups (resources/LookBook/Popups) on a
# 1080 x 1920 screen and on a 1080 x 2340 screen with a notch. The scripts are
# tests/lookbook/data/*.sim, the same ones the look-book test runs.
#   tools/lookbook.sh [OUT_DIR] [BUILD_DIR]     (defaults: /tmp/capy-lookbook, build/dev)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
out="$(mkdir -p "${1:-/tmp/capy-lookbook}" && cd "${1:-/tmp/capy-lookbook}" && pwd)"
build="${2:-$root/build/dev}"
cmake --build "$build" --target capy-sim >/dev/null
sim="$build/capy-sim"

resources=(--resources "$root/resources/LookBook" --resources "$root/resources")
# The stalled start: the loading scene without its loader, as when the analytics never answers.
stalled="$(mktemp -d)"
trap 'rm -rf "$stalled"' EXIT
mkdir -p "$stalled/Scenes"
python3 - "$root/resources/Scenes/Loading.json" "$stalled/Scenes/Loading.json" <<'PY'
import json, sys
scene = json.load(open(sys.argv[1]))
scene["roots"] = [r for r in scene["roots"] if r["name"] != "LoadingManager"]
json.dump(scene, open(sys.argv[2], "w"))
PY
for screen in "1080x1920" "1080x2340 --safe-area 0,102,1080,2136"; do
  name="${screen%% *}"
  dir="$out/$name"
  mkdir -p "$dir"
  rm -f "$dir"/*.png "$dir"/profile.db*
  # shellcheck disable=SC2086
  (cd "$dir" && "$sim" --store "$dir/profile.db" --screen $screen "${resources[@]}" \
     "$root/tests/lookbook/data/startup.sim" >"$dir/startup.jsonl")
  rm -f "$dir"/profile.db*
  # shellcheck disable=SC2086
  (cd "$dir" && "$sim" --store "$dir/profile.db" --screen $screen --resources "$stalled" --resources "$root/resources" \
     "$root/tests/lookbook/data/stalled.sim" >"$dir/stalled.jsonl")
  rm -f "$dir"/profile.db*
  # shellcheck disable=SC2086
  (cd "$dir" && "$sim" --store "$dir/profile.db" --screen $screen "${resources[@]}" --scene game \
     "$root/tests/lookbook/data/board.sim" >"$dir/board.jsonl")
  rm -f "$dir"/profile.db*
  for popups in sizes timer boosters introductions element hard help relaxed win; do
    # shellcheck disable=SC2086
    (cd "$dir" && "$sim" --store "$dir/profile.db" --screen $screen "${resources[@]}" --scene game \
       "$root/tests/lookbook/data/$popups.sim" >"$dir/$popups.jsonl")
    rm -f "$dir"/profile.db*
  done
  # shellcheck disable=SC2086
  (cd "$dir" && "$sim" --store "$dir/profile.db" --screen $screen --resources "$root/resources/LookBook/Popups" \
     --resources "$root/resources" --scene game "$root/tests/lookbook/data/popups.sim" >"$dir/popups.jsonl")
  rm -f "$dir"/profile.db*
done
echo "look-book: $out/1080x1920 and $out/1080x2340"
