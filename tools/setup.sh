#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those that are missing.
# Idempotent and quiet when everything is already there.
set -euo pipefail

PACKAGES=(
  g++ cmake ninja-build pkg-config ccache python3
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev
  librsvg2-dev libcairo2-dev libpng-dev zlib1g-dev
  libbox2d-dev libsqlite3-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core fontconfig
  xvfb xauth
  clang libclang-rt-14-dev
  # The web build: the compiler, the browser of its test, the fetch and unpacking of the source
  # packages it builds for the browser, font rasterising and subsetting, music encoding and
  # palette pictures.
  emscripten libstb-dev vorbis-tools dpkg-dev chromium python3-fonttools pngquant
)

# The browser test's driver, from the npm registry at the version its lock file names.
npm_setup() {
  local dir=tests/web
  [ -d "$dir/node_modules/playwright-core" ] && return 0
  echo "setup: installing the npm packages of $dir"
  (cd "$dir" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
}
cd "$(dirname "$0")/.."

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then npm_setup; exit 0; fi

echo "setup: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then SUDO="sudo"; else
    echo "setup: missing packages (${missing[*]}) and not root; install them as root" >&2
    exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq >/dev/null
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
npm_setup
