#!/usr/bin/env bash
# Builds the libraries of the web build from Debian's source packages with Emscripten:
#   tools/web/deps.sh BUILD_DIR
# Sources come through apt (a private deb-src list of the configured mirror, so the system's own
# lists stay as they are); each library is configured, built and installed once into
# BUILD_DIR/deps/prefix. Rerunning does nothing while the stamps match. Quiet unless it builds.
set -euo pipefail
BUILD=$(realpath -m "${1:?usage: $0 BUILD_DIR}")
DEPS=$BUILD/deps
PREFIX=$DEPS/prefix
JOBS=${JOBS:-$(nproc)}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}  # emcc's optimizer needs Debian's node-acorn
mkdir -p "$DEPS/src"

# package version pinned to what Debian bookworm ships, options of each build
SDL2=libsdl2=2.26.5+dfsg-1
MIXER=libsdl2-mixer=2.6.2+dfsg-2
BOX2D=box2d=2.4.1-3

apt_opts() {
  local mirror
  mirror=$(apt-get indextargets --format '$(REPO_URI)' 'Created-By: Packages' 2>/dev/null |
    grep -m1 debian/ || true)
  mirror=${mirror:-http://deb.debian.org/debian/}
  mkdir -p "$DEPS/apt/lists/partial" "$DEPS/apt/cache/archives/partial"
  echo "deb-src ${mirror%/} bookworm main" >"$DEPS/apt/sources.list"
  APT=(-o Dir::Etc::SourceList="$DEPS/apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
       -o Dir::State::Lists="$DEPS/apt/lists" -o Dir::Cache="$DEPS/apt/cache")
  # As root apt hands downloads to its own user, who may not reach the build tree.
  [ "$(id -u)" -eq 0 ] && APT+=(-o APT::Sandbox::User=root)
  return 0
}

# fetch NAME=VERSION: unpacks the source package into $DEPS/src/NAME-UPSTREAM once.
fetch() {
  local package=$1 name=${1%%=*} version=${1#*=}
  local dir=$DEPS/src/$name-${version%-*}
  if [ -f "$dir/.unpacked" ]; then echo "$dir"; return; fi
  apt_opts
  if ! ls "$DEPS/apt/lists/"*Sources* >/dev/null 2>&1; then
    apt-get "${APT[@]}" -qq update >&2 || { echo "web deps: apt-get update of the source list failed" >&2; exit 1; }
  fi
  (cd "$DEPS/src" && apt-get "${APT[@]}" -qq source "$package" >/dev/null) ||
    { echo "web deps: cannot fetch the source package $package (the error is above)" >&2; exit 1; }
  touch "$dir/.unpacked"
  echo "$dir"
}

# build NAME SOURCE_DIR cmake-args...: configures, builds and installs one library unless its
# stamp (the arguments it was built with) is current.
build() {
  local name=$1 src=$2; shift 2
  local stamp=$DEPS/$name.stamp want="$src $*"
  if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$want" ]; then return; fi
  echo "web deps: building $name"
  local start=$SECONDS
  rm -rf "$DEPS/build/$name"
  emcmake cmake -S "$src" -B "$DEPS/build/$name" -G Ninja -Wno-dev \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" \
    -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DBUILD_SHARED_LIBS=OFF "$@" >"$DEPS/$name.log" 2>&1 ||
    { tail -30 "$DEPS/$name.log" >&2; exit 1; }
  local configured=$SECONDS
  { cmake --build "$DEPS/build/$name" -j "$JOBS" && cmake --install "$DEPS/build/$name"; } >>"$DEPS/$name.log" 2>&1 ||
    { tail -30 "$DEPS/$name.log" >&2; exit 1; }
  echo "web deps: $name configured in $((configured - start)) s, built in $((SECONDS - configured)) s"
  echo "$want" >"$stamp"
}

sdl_src=$(fetch $SDL2)
mixer_src=$(fetch $MIXER)
box2d_src=$(fetch $BOX2D)

# Only what the game uses: video with its GLES2 renderer, events, timers and audio. The checks'
# results are known for the compiler they were recorded with; any other runs them all.
sdl_checks=()
if emcc --version | head -1 | grep -q ' 3\.1\.6 ' && [ "$sdl_src" = "$DEPS/src/libsdl2-2.26.5+dfsg" ]; then
  sdl_checks=(-C "$(dirname "$(realpath "$0")")/sdl2-checks.cmake")
fi
build sdl2 "$sdl_src" "${sdl_checks[@]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF \
  -DSDL_LOCALE=OFF -DSDL_MISC=OFF -DSDL_FILESYSTEM=OFF -DSDL_LOADSO=OFF -DSDL_THREADS=OFF \
  -DSDL_ATOMIC=OFF -DSDL_CPUINFO=OFF
# WAV effects and Vorbis music through the mixer's own stb_vorbis decoder; nothing else.
build sdl2_mixer "$mixer_src" -DSDL2_DIR="$PREFIX/lib/cmake/SDL2" -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB \
  -DSDL2MIXER_WAVE=ON -DSDL2MIXER_DEPS_SHARED=OFF
build box2d "$box2d_src" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
