#!/usr/bin/env python3
"""A fast program run in the window against the engine's counting loop, for
one build or two builds side by side.

Each round runs, for every build in turn, qx9appbench (the run of
LBL A, DSE 0, GTO A, 7, RTN with R0 = 1,000,000 through the real run timer,
panels hidden and shown, and the same run by the engine alone) and
qx9bench's BM_CountingLoop, and takes the CPU time of one step from each.
The rounds interleave the builds, so that a busy machine weighs on both
alike; the figures are medians over the rounds, and each ratio is the
window's step over the counting loop's step of the same build.

Usage: bench/app/compare_runs.py BUILD_DIR [OTHER_BUILD_DIR] [--rounds=N]
"""
import json
import os
import statistics
import subprocess
import sys


def step_ns(argv):
    """The "step" counter (or the time of one item) of each benchmark, in ns."""
    out = subprocess.run(argv + ["--benchmark_format=json"], check=True, capture_output=True, text=True,
                         env=dict(os.environ, QT_QPA_PLATFORM="offscreen")).stdout
    figures = {}
    for b in json.loads(out)["benchmarks"]:
        if "step" in b:
            figures[b["name"]] = b["step"] * 1e9
        else:
            figures[b["name"]] = b["cpu_time"]  # BM_CountingLoop: ns per iteration, one step each
    return figures


def main():
    builds = [a for a in sys.argv[1:] if not a.startswith("--")]
    rounds = next((int(a.split("=", 1)[1]) for a in sys.argv[1:] if a.startswith("--rounds=")), 7)
    if not builds:
        sys.exit(__doc__)
    samples = {b: {} for b in builds}
    for _ in range(rounds):
        for b in builds:
            figures = step_ns([os.path.join(b, "qx9appbench")])
            figures.update(step_ns([os.path.join(b, "qx9bench"), "--benchmark_filter=BM_CountingLoop$"]))
            for name, ns in figures.items():
                samples[b].setdefault(name, []).append(ns)
    for b in builds:
        medians = {name: statistics.median(v) for name, v in samples[b].items()}
        loop = medians.pop("BM_CountingLoop")
        print(f"{b}: counting loop {loop:.1f} ns a step (medians of {rounds} rounds)")
        for name, ns in medians.items():
            ratios = [w / c for w, c in zip(samples[b][name], samples[b]["BM_CountingLoop"])]
            print(f"  {name}: {ns:.1f} ns a step, {ns / loop:.2f}x the counting loop "
                  f"(per-round ratios {min(ratios):.2f}..{max(ratios):.2f})")


if __name__ == "__main__":
    main()
