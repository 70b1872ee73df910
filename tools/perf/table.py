#!/usr/bin/env python3
"""The performance table: window frames, software frames and screenshots, the turn step, memory
and start-up of one release build, and of a second (the baseline) in the same run, interleaved
so that both see the same load on a shared machine. Medians of several whole-process runs.

  tools/perf/table.py BUILD [BASE_BUILD] [--runs N]

BUILD is a release tree configured with -DCAPY_BENCH=ON (capy, bench_flow, bench_board,
bench_game_frame). The window runs go through xvfb-run with Mesa's software GL on four threads.
Below the table, the driver's floor in the same window sizes (tools/perf/floor.c): clear +
present, and one full-screen texture copy + present, the least a frame showing a picture costs.
"""
import argparse
import json
import os
import re
import statistics
import subprocess
import sys
import tempfile

XVFB = ["xvfb-run", "-a", "-s", "-screen 0 1080x1920x24"]
ENV = dict(os.environ, LP_NUM_THREADS="4")


def run_json(cmd):
    out = subprocess.run(cmd, env=ENV, capture_output=True, text=True, timeout=600).stdout
    for line in reversed(out.splitlines()):
        if line.startswith("{"):
            return json.loads(line)
    raise RuntimeError("no JSON from " + " ".join(cmd))


def bench(build, binary, name, key="real_time"):
    out = subprocess.run([os.path.join(build, binary), "--benchmark_filter=^" + name + "$",
                          "--benchmark_format=json", "--benchmark_min_time=1"],
                         env=ENV, capture_output=True, text=True, timeout=600).stdout
    data = json.loads(out)["benchmarks"][0]
    scale = {"ns": 1e-3, "us": 1, "ms": 1e3}[data["time_unit"]]
    return data[key] * scale  # microseconds


def measures(build):
    capy = os.path.join(build, "capy")
    frames = ["--bench-frames", "600"]
    return {
        "window 1080x1920, level 40 + lose (ms)":
            lambda: run_json(XVFB + [capy] + frames + ["--level", "40", "--popup", "lose", "--window", "1080x1920"]),
        "window 1080x1920, bare (ms)": lambda: run_json(XVFB + [capy] + frames + ["--bare", "--window", "1080x1920"]),
        "window 540x960, level 40 + lose (ms)":
            lambda: run_json(XVFB + [capy] + frames + ["--level", "40", "--popup", "lose", "--window", "540x960"]),
        "window 540x960, bare (ms)": lambda: run_json(XVFB + [capy] + frames + ["--bare", "--window", "540x960"]),
        "start beyond the loader's waits (ms)": lambda: run_json(XVFB + [capy, "--report-start", "--window", "1080x1920"]),
        "software frame, unchanged (ms)": lambda: bench(build, "bench_game_frame", "BM_DrawGameFrame/1") / 1e3,
        "software frame after a frame of play (ms)": lambda: bench(build, "bench_game_frame",
                                                                   "BM_UpdateAndDrawGameFrame") / 1e3,
        "screenshot, unchanged frame (ms)": lambda: bench(build, "bench_game_frame", "BM_Screenshot") / 1e3,
        "screenshot after a frame of play (ms)": lambda: bench(build, "bench_game_frame",
                                                               "BM_ScreenshotAfterAFrame") / 1e3,
        "turn step (us)": lambda: bench(build, "bench_flow", "BM_TurnStepLargest"),
        "InitMap + RecycleAllElement, level 40 (us)": lambda: bench(build, "bench_board", "BM_InitMapAndRecycle"),
    }


def pick(name, value):
    """(row, figure) pairs of one measurement: a window run gives its median frame and its peak
    memory."""
    if isinstance(value, dict):
        if "beyond_waits_ms" in value:
            return [(name, value["beyond_waits_ms"])]
        return [(name, value["median_ms"]), (name.replace("(ms)", "peak RSS (MB)"), value["peak_rss_mb"])]
    return [(name, value)]


def floor(runs):
    """Medians of the floor program's figures at both window sizes."""
    source = os.path.join(os.path.dirname(os.path.abspath(__file__)), "floor.c")
    with tempfile.TemporaryDirectory() as tmp:
        binary = os.path.join(tmp, "floor")
        flags = subprocess.run(["pkg-config", "--cflags", "--libs", "sdl2"], capture_output=True, text=True,
                               check=True).stdout.split()
        subprocess.run(["cc", "-O2", "-o", binary, source] + flags, check=True)
        rows = []
        for size in ("1080x1920", "540x960"):
            w, h = size.split("x")
            got = [run_json(XVFB + [binary, w, h, "600"]) for _ in range(runs)]
            for key, label in (("clear_present_ms", "clear + present"),
                               ("copy_present_ms", "one full-screen copy + present")):
                vals = [g[key] for g in got]
                rows.append("| floor %s, %s (ms) | %.2f (%.2f–%.2f) |" % (size, label, statistics.median(vals),
                                                                        min(vals), max(vals)))
        return rows


def main():
    p = argparse.ArgumentParser()
    p.add_argument("build")
    p.add_argument("base", nargs="?")
    p.add_argument("--runs", type=int, default=3)
    a = p.parse_args()
    builds = [a.build] + ([a.base] if a.base else [])
    results = {b: {} for b in builds}
    for _ in range(a.runs):
        for name in measures(a.build):
            for b in builds:
                for row, v in pick(name, measures(b)[name]()):
                    results[b].setdefault(row, []).append(v)
    header = "| what | " + " | ".join(("after" if b == a.build else "before") for b in builds) + " |"
    print(header)
    print("|" + "---|" * (len(builds) + 1))
    for key in results[a.build]:
        cells = []
        for b in builds:
            vals = results[b][key]
            cells.append("%.2f (%.2f–%.2f)" % (statistics.median(vals), min(vals), max(vals)))
        print("| " + key + " | " + " | ".join(cells) + " |")
    print()
    print("| the driver's floor | median (min–max) |")
    print("|---|---|")
    for row in floor(a.runs):
        print(row)


if __name__ == "__main__":
    sys.exit(main())
