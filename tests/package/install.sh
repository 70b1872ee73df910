#!/usr/bin/env bash
# The .deb as a player gets it, without a container: made by CPack from BUILD_DIR, unpacked with
# dpkg -x into a scratch root, and its programs run from there on the data they find beside them.
#   tests/package/install.sh BUILD_DIR
set -euo pipefail
build=$(realpath "${1:?usage: $0 BUILD_DIR}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "package: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log" >&2; fail "cpack failed"; }
deb=$(ls "$work"/out/*.deb)
dpkg-deb --field "$deb" Package | grep -qx capy || fail "$deb is not the capy package"
root=$work/root
dpkg -x "$deb" "$root"
for f in bin/capy bin/capy-levels share/applications/capy.desktop share/icons/hicolor/scalable/apps/capy.svg \
         share/metainfo/org.example.Capy.metainfo.xml share/capy/resources/LevelInfoTable.json \
         share/capy/resources/Levels/40.json share/capy/generated/Musics/BGM.wav; do
  [ -e "$root/usr/$f" ] || fail "the package lacks /usr/$f"
done
[ ! -e "$root/usr/share/capy/resources/LookBook" ] || fail "the package carries the look book"
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$root/usr/share/metainfo/org.example.Capy.metainfo.xml" >/dev/null ||
    fail "the AppStream metadata does not validate"
fi

# The programs read the data installed beside them, not the tree they were built from.
usage=$("$root/usr/bin/capy-levels" 2>&1 || true)
grep -qF "$root/usr/bin/../share/capy/resources" <<<"$usage" || fail "capy-levels does not look beside itself: $usage"
"$root/usr/bin/capy-levels" check >"$work/check.log" 2>&1 || { tail -20 "$work/check.log" >&2; fail "capy-levels check failed"; }

# A start as a player makes it, without a display or a sound card: the loader's waits, then the
# game scene's first frame. (From a sanitised test tree the display's libraries keep memory to
# the end; what is tested here is the installation.)
started=$(cd "$work" && HOME=$work/home SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 \
  "$root/usr/bin/capy" --report-start --window 270x480 --store "$work/profile.db" 2>"$work/start.log") ||
  { cat "$work/start.log" >&2; fail "the installed game did not start"; }
grep -q '"first_game_frame_ms"' <<<"$started" || fail "the installed game reached no game frame: $started"
echo "package: $(basename "$deb") installs, checks its 40 levels and starts: $started"
