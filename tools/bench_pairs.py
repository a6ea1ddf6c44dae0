#!/usr/bin/env python3
"""Runs a Google Benchmark program with its cases interleaved at random and
prints, per case, the minimum and the median of the repetitions, and the ratio
of each "chosen workers" case to its "1 thread" pair (a shared machine makes
single runs noisy; the interleaving spreads the noise over both halves).

Usage: tools/bench_pairs.py BINARY [--repetitions N] [--filter REGEX]
"""
import argparse
import json
import statistics
import subprocess
import sys


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("binary")
    ap.add_argument("--repetitions", type=int, default=9)
    ap.add_argument("--filter", default=".")
    args = ap.parse_args()
    out = subprocess.run(
        [args.binary, "--benchmark_filter=" + args.filter, f"--benchmark_repetitions={args.repetitions}",
         "--benchmark_enable_random_interleaving=true", "--benchmark_format=json"],
        check=True, capture_output=True, text=True).stdout
    runs = {}
    labels = {}
    for b in json.loads(out)["benchmarks"]:
        if b.get("run_type") != "iteration":
            continue
        name = b["run_name"]
        runs.setdefault(name, []).append(b["real_time"])
        labels[name] = b.get("label", "")
    print(f"{'case':40} {'min us':>9} {'median us':>10}  ratio (chosen / one thread)")
    def order(name):  # by scene, the one-thread case first
        args = [int(part) for part in name.split("/")[1:] if part.isdigit()]
        return (args[0], -args[1]) if len(args) >= 2 else (0, 0)

    for name in sorted(runs, key=order):
        times = runs[name]
        line = f"{labels[name] or name:40} {min(times):9.0f} {statistics.median(times):10.0f}"
        if name.endswith("/0/real_time"):
            one = runs.get(name[: -len("/0/real_time")] + "/1/real_time")
            if one:
                line += f"  min {min(times) / min(one):.2f}, median {statistics.median(times) / statistics.median(one):.2f}"
        print(line)
    return 0


if __name__ == "__main__":
    sys.exit(main())
