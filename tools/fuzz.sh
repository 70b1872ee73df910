#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang in build/fuzz and runs each on its corpus:
# a short run by default (the suite's), ten minutes each with CAPY_LONG_RUN=1, or SECONDS given.
#   tools/fuzz.sh [SECONDS]
# Findings are written to build/fuzz/findings/ and fail the run; the stored corpora stay as they are.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -n "${1:-}" ]; then seconds=$1
elif [ "${CAPY_LONG_RUN:-0}" != "0" ]; then seconds=600
else seconds=10
fi
JOBS=${JOBS:-$(nproc)}

if [ ! -f build/fuzz/CMakeCache.txt ]; then
  cmake -S tests/fuzz -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
fi
if ! cmake --build build/fuzz -j "$JOBS" >build/fuzz/build.log 2>&1; then
  echo "fuzz: the fuzz targets do not build, see build/fuzz/build.log" >&2
  tail -n 40 build/fuzz/build.log >&2
  exit 1
fi

mkdir -p build/fuzz/findings
status=0
for target in level_loader template_loader sim_script; do
  work=$(mktemp -d)
  log=build/fuzz/$target.log
  # New inputs go to a scratch folder; the seeds under tests/fuzz/corpus are only read.
  if ! build/fuzz/fuzz_$target "$work" "tests/fuzz/corpus/$target" -max_total_time="$seconds" \
      -max_len=65536 -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 \
      -artifact_prefix="build/fuzz/findings/$target-" >"$log" 2>&1; then
    echo "fuzz $target: FAILED, see $log" >&2
    tail -n 40 "$log" >&2
    status=1
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  echo "fuzz $target: ${runs:-?} runs in ${seconds} s, corpus $(ls "$work" | wc -l) new inputs"
  rm -rf "$work"
done
exit $status
