#!/usr/bin/env python3
"""Prints the wire benchmark's pairs, the model against libprotobuf, per build.

    scripts/wire-pairs.py LABEL=RESULT.json [LABEL=RESULT.json ...]

Each RESULT.json is one run of bench/wire_bench (--benchmark_format=json);
a label given more than once (one run per round) takes the median of its
runs. A pair is a benchmark whose name holds `_Model` and the one that names
`_Libprotobuf` in its place. For each label the ratio is the model's median
CPU time over libprotobuf's (above 1: the model is slower, marked `*`); with
two labels the last columns are the second's model and libprotobuf times
over the first's, and a model that is more than 10 % slower in one build
than in the other is marked `!`.
"""

import json
import statistics
import sys
from collections import defaultdict


def times_of(paths):
    """The median CPU time per benchmark over the given runs (nanoseconds)."""
    samples = defaultdict(list)
    for path in paths:
        with open(path) as f:
            for row in json.load(f)["benchmarks"]:
                if row.get("run_type", "iteration") != "iteration" or row.get("error_occurred"):
                    continue
                scale = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}[row.get("time_unit", "ns")]
                samples[row["run_name"] if "run_name" in row else row["name"]].append(row["cpu_time"] * scale)
    return {name: statistics.median(values) for name, values in samples.items()}


def main(argv):
    if len(argv) < 2 or any("=" not in a for a in argv[1:]):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    runs = defaultdict(list)
    for arg in argv[1:]:
        label, path = arg.split("=", 1)
        runs[label].append(path)
    labels = list(runs)
    times = {label: times_of(paths) for label, paths in runs.items()}

    names = sorted({n for t in times.values() for n in t if "_Model" in n})
    pairs = [(n, n.replace("_Model", "_Libprotobuf", 1)) for n in names]
    pairs = [(m, l) for m, l in pairs if all(m in t and l in t for t in times.values())]
    if not pairs:
        print("no pair in these runs", file=sys.stderr)
        return 1

    header = ["pair"] + [f"{label} model/lib" for label in labels]
    if len(labels) == 2:
        header += [f"model {labels[1]}/{labels[0]}", f"lib {labels[1]}/{labels[0]}"]
    rows = []
    above = {label: 0 for label in labels}
    apart = 0
    for model, lib in pairs:
        row = [model.removeprefix("BM_").replace("_Model", "")]
        for label in labels:
            ratio = times[label][model] / times[label][lib]
            above[label] += ratio > 1.0
            row.append(f"{ratio:.2f}{' *' if ratio > 1.0 else '  '}")
        if len(labels) == 2:
            first, second = (times[label] for label in labels)
            between = second[model] / first[model]
            far = between > 1.10 or between < 1 / 1.10
            apart += far
            row.append(f"{between:.2f}{' !' if far else '  '}")
            row.append(f"{second[lib] / first[lib]:.2f}  ")
        rows.append(row)

    widths = [max(len(r[i]) for r in rows + [header]) for i in range(len(header))]
    print("  ".join(h.ljust(w) if i == 0 else h.rjust(w) for i, (h, w) in enumerate(zip(header, widths))))
    for row in rows:
        print("  ".join(c.ljust(w) if i == 0 else c.rjust(w) for i, (c, w) in enumerate(zip(row, widths))))
    print()
    for label in labels:
        print(f"{label}: {len(pairs) - above[label]} of {len(pairs)} pairs at or below libprotobuf"
              f" ({len(runs[label])} run{'s' if len(runs[label]) != 1 else ''}, CPU time medians)")
    if len(labels) == 2:
        print(f"model more than 10 % apart between {labels[0]} and {labels[1]}: {apart} of {len(pairs)}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
