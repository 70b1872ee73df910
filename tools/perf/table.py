#!/usr/bin/env python3
"""The performance table: window frames and idle CPU, software frames and screenshots, the turn
step, board building and recycling, memory and start-up of one release build, and of a second
(the baseline) in the same run, interleaved so that both see the same load on a shared machine.
Medians of several whole-process runs.

  tools/perf/table.py BUILD [BASE_BUILD] [--runs N] [--frames N] [--idle-seconds S]

BUILD is a release tree configured with -DCAPY_BENCH=ON (capy, bench_flow, bench_board,
bench_game_frame). The window runs go through xvfb-run with Mesa's software GL on four threads.
The driver's floor (tools/perf/floor.c) is measured in the same rounds: every window frame is
quoted as a ratio to its opaque, unfiltered full-screen copy + present at the same size, and
every idle figure as a ratio to a bare window presenting every vsync.
"""
import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile

XVFB = ["xvfb-run", "-a", "-s", "-screen 0 1080x1920x24"]
ENV = dict(os.environ, LP_NUM_THREADS="4")
SIZES = ("1080x1920", "540x960")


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


def frame_rows():
    """(row, size, capy arguments) of the window frames, vsync off, every frame drawn."""
    rows = []
    for size in SIZES:
        for level, popup in (("1", "none"), ("1", "lose"), ("40", "none"), ("40", "lose")):
            name = "level %s%s" % (level, " + lose" if popup == "lose" else "")
            rows.append(("%s, %s" % (name, size), size, ["--level", level, "--popup", popup]))
        rows.append(("bare window, %s" % size, size, ["--bare"]))
    return rows


def idle_rows():
    """(row, size, capy arguments) of the idle runs, vsync on, as a player runs the game."""
    rows = []
    for size in SIZES:
        rows.append(("still level 40, %s" % size, size, ["--level", "40"]))
        rows.append(("home screen, %s" % size, size, ["--home"]))
        rows.append(("bare window presenting every vsync, %s" % size, size, ["--bare"]))
    return rows


def measures(build, frames, idle_seconds):
    """name -> (kind, size, function giving {row: figure})."""
    capy = os.path.join(build, "capy")
    out = {}
    for row, size, args in frame_rows():
        def frame(args=args, size=size):
            got = run_json(XVFB + [capy, "--bench-frames", str(frames), "--window", size] + args)
            return {"median": got["median_ms"], "p99": got["p99_ms"], "rss": got["peak_rss_mb"]}
        out[row] = ("frame", size, frame)
    for row, size, args in idle_rows():
        def idle(args=args, size=size):
            got = run_json(XVFB + [capy, "--bench-idle", str(idle_seconds), "--window", size] + args)
            return {"cpu": got["cpu_percent"]}
        out[row] = ("idle", size, idle)
    out["start beyond the loader's waits (ms)"] = (
        "other", None, lambda: {"value": run_json(XVFB + [capy, "--report-start", "--window", "1080x1920"])[
            "beyond_waits_ms"]})
    for row, binary, name, scale in (
            ("software frame, unchanged (ms)", "bench_game_frame", "BM_DrawGameFrame/1", 1e-3),
            ("software frame after a frame of play (ms)", "bench_game_frame", "BM_UpdateAndDrawGameFrame", 1e-3),
            ("screenshot, unchanged frame (ms)", "bench_game_frame", "BM_Screenshot", 1e-3),
            ("screenshot after a frame of play (ms)", "bench_game_frame", "BM_ScreenshotAfterAFrame", 1e-3),
            ("turn step (us)", "bench_flow", "BM_TurnStepLargest", 1),
            ("InitMap + RecycleAllElement, level 40 (us)", "bench_board", "BM_InitMapAndRecycle", 1),
            ("RecycleAllElement, 30 x 30 with 131 capybaras (us)", "bench_board", "BM_RecycleFullBoard", 1)):
        def b(binary=binary, name=name, scale=scale):
            try:
                return {"value": bench(build, binary, name) * scale}
            except (IndexError, KeyError, ValueError):
                return {}  # a benchmark the build lacks
        out[row] = ("other", None, b)
    return out


def floor_program(tmp):
    source = os.path.join(os.path.dirname(os.path.abspath(__file__)), "floor.c")
    binary = os.path.join(tmp, "floor")
    flags = subprocess.run(["pkg-config", "--cflags", "--libs", "sdl2"], capture_output=True, text=True,
                           check=True).stdout.split()
    subprocess.run(["cc", "-O2", "-o", binary, source] + flags, check=True)
    return binary


def med(vals):
    return statistics.median(vals) if vals else float("nan")


def cell(vals, fmt="%.2f"):
    if not vals:
        return "—"
    return (fmt + " (" + fmt + "–" + fmt + ")") % (statistics.median(vals), min(vals), max(vals))


def main():
    p = argparse.ArgumentParser()
    p.add_argument("build")
    p.add_argument("base", nargs="?")
    p.add_argument("--runs", type=int, default=3)
    p.add_argument("--frames", type=int, default=300)
    p.add_argument("--idle-seconds", type=int, default=8)
    a = p.parse_args()
    builds = [a.build] + ([a.base] if a.base else [])
    label = {b: ("after" if b == a.build else "before") for b in builds}
    results = {b: {} for b in builds}  # row -> key -> [values]
    floors = {}  # size -> key -> [values]
    with tempfile.TemporaryDirectory() as tmp:
        floor = floor_program(tmp)
        for _ in range(a.runs):
            for size in SIZES:
                w, h = size.split("x")
                for k, v in run_json(XVFB + [floor, w, h, "600"]).items():
                    floors.setdefault(size, {}).setdefault(k, []).append(v)
            for name in measures(a.build, a.frames, a.idle_seconds):
                for b in builds:
                    for k, v in measures(b, a.frames, a.idle_seconds)[name][2]().items():
                        results[b].setdefault(name, {}).setdefault(k, []).append(v)
    kinds = measures(a.build, a.frames, a.idle_seconds)

    def get(b, row, key):
        return results[b].get(row, {}).get(key, [])

    print("Window frames, vsync off, every frame drawn (`capy --bench-frames`), median ms (min–max); ratio to the "
          "opaque, unfiltered full-screen copy + present at that size in the same run:")
    print()
    print("| what | " + " | ".join(label[b] for b in builds) + " | " +
          " | ".join("%s ÷ copy" % label[b] for b in builds) + " |")
    print("|" + "---|" * (1 + 2 * len(builds)))
    for row, (kind, size, _) in kinds.items():
        if kind != "frame":
            continue
        copy = med(floors[size]["copy_present_ms"])
        print("| %s | %s | %s |" % (row, " | ".join(cell(get(b, row, "median")) for b in builds),
                                    " | ".join("%.2f×" % (med(get(b, row, "median")) / copy) for b in builds)))
    print()
    print("Share of a core while nothing moves, vsync on, as a player runs the game (`capy --bench-idle`), median % "
          "(min–max); ratio to the bare window presenting every vsync of the same build and size:")
    print()
    print("| what | " + " | ".join(label[b] for b in builds) + " | " +
          " | ".join("%s ÷ bare" % label[b] for b in builds) + " |")
    print("|" + "---|" * (1 + 2 * len(builds)))
    for row, (kind, size, _) in kinds.items():
        if kind != "idle":
            continue
        bare = "bare window presenting every vsync, %s" % size
        print("| %s | %s | %s |" % (row, " | ".join(cell(get(b, row, "cpu"), "%.1f") for b in builds),
                                    " | ".join("%.2f×" % (med(get(b, row, "cpu")) / med(get(b, bare, "cpu")))
                                               for b in builds)))
    print()
    print("| what | " + " | ".join(label[b] for b in builds) + " |")
    print("|" + "---|" * (1 + len(builds)))
    for size in SIZES:
        for row in ("level 40, %s" % size, "bare window, %s" % size):
            print("| peak RSS, %s (MB) | %s |" % (row, " | ".join(cell(get(b, row, "rss"), "%.1f") for b in builds)))
    for row, (kind, _, _) in kinds.items():
        if kind == "other":
            print("| %s | %s |" % (row, " | ".join(cell(get(b, row, "value")) for b in builds)))
    print()
    print("| the driver's floor (tools/perf/floor.c) | median ms (min–max) |")
    print("|---|---|")
    for size in SIZES:
        for key, text in (("clear_present_ms", "clear + present"),
                          ("copy_present_ms", "opaque, unfiltered full-screen copy + present"),
                          ("filtered_copy_present_ms", "the same copy blended and filtered")):
            print("| %s, %s | %s |" % (size, text, cell(floors[size].get(key, []))))


if __name__ == "__main__":
    sys.exit(main())
