#!/usr/bin/env python3
"""Instructions per tick of a recorded game, counted by valgrind's callgrind.

The runner, given --timing, marks each tick for callgrind: counts start from zero as the tick begins and
are written out, named "tick N scene", as it ends. This runs the game under callgrind, reads every
tick's dump and writes, per scene, the median, 99th percentile and worst instruction count, the worst
tick's number and the functions it spent the most instructions in (their own instructions, not those
of what they called). The counts do not depend on the machine's load: the same run gives the same
figures every time.

    tools/tick_instructions.py RUNNER SCRIPT FRAMES REPORT [--ticks FILE]

REPORT gets "name value" lines (as the runner's --timing report); --ticks also writes each tick's
number, scene and instructions, one tick a line.
"""
import argparse
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile

TOP_FUNCTIONS = 5


def quantile(ordered, q):
    """The value below which a share q of the ordered values lie (nearest rank, as the runner does)."""
    rank = int(q * len(ordered) + 0.999999)
    return ordered[min(max(rank, 1), len(ordered)) - 1]


def read_summary(path):
    """The tick, scene and instructions of one dump; None for the dump at the program's end."""
    tick = scene = instructions = None
    with open(path) as f:
        for line in f:
            if line.startswith("desc: Trigger:"):
                m = re.search(r"tick (\d+) (\S+)", line)
                if m is None:
                    return None
                tick, scene = int(m.group(1)), m.group(2)
            elif line.startswith("summary:"):
                instructions = int(line.split()[1])
                break
    return None if tick is None or instructions is None else (tick, scene, instructions)


def self_costs(path):
    """Each function's own instructions in one dump (callgrind's format, names uncompressed)."""
    costs = {}
    function = None
    skip_next = False  # the line after "calls=" is the inclusive cost of that call
    with open(path) as f:
        for line in f:
            if line.startswith("fn="):
                function = line[3:].strip()
            elif line.startswith("calls="):
                skip_next = True
            elif line[:1].isdigit() or line[:1] in "+-*":
                if skip_next:
                    skip_next = False
                    continue
                if function is not None:
                    parts = line.split()
                    if len(parts) >= 2:
                        costs[function] = costs.get(function, 0) + int(parts[1])
    return sorted(costs.items(), key=lambda kv: -kv[1])


def short_name(function):
    """A function's name without its return type, parameter list and anonymous namespace, which the
    table has no room for: "int (anonymous namespace)::MixRun<8, 1, true>(unsigned char const*, ...)"
    becomes "MixRun<8,1,true>"."""
    name = function.replace("(anonymous namespace)::", "")
    name = re.sub(r" const$", "", name)
    if name.endswith(")"):  # the parameter list: back to its opening parenthesis
        depth = 0
        for i in range(len(name) - 1, -1, -1):
            depth += {")": 1, "(": -1}.get(name[i], 0)
            if depth == 0:
                name = name[:i]
                break
    depth = 0
    for i in range(len(name) - 1, -1, -1):  # a return type ends at the last space outside <...>
        depth += {">": 1, "<": -1}.get(name[i], 0)
        if name[i] == " " and depth == 0:
            name = name[i + 1:]
            break
    return name.replace(" ", "")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("runner")
    parser.add_argument("script")
    parser.add_argument("frames", type=int)
    parser.add_argument("report")
    parser.add_argument("--ticks", help="also write each tick's instructions to this file")
    args = parser.parse_args()
    if shutil.which("valgrind") is None:
        sys.exit("tick_instructions.py: valgrind is not installed (Debian: apt-get install valgrind)")

    work = tempfile.mkdtemp(prefix="hoshikuzu-callgrind-")
    try:
        command = ["valgrind", "--tool=callgrind", f"--callgrind-out-file={work}/out", "--dump-line=no",
                   "--compress-strings=no", "--compress-pos=no", args.runner, "--quiet", "--input", args.script,
                   "--frames", str(args.frames), "--timing", f"{work}/timing.txt"]
        run = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        if run.returncode != 0:
            sys.exit(f"tick_instructions.py: the runner failed under callgrind:\n{run.stderr}")
        ticks = {}  # scene -> [(instructions, tick, path)]
        for path in glob.glob(f"{work}/out.*"):
            summary = read_summary(path)
            if summary is not None:
                tick, scene, instructions = summary
                ticks.setdefault(scene, []).append((instructions, tick, path))
        if not ticks:
            sys.exit("tick_instructions.py: callgrind wrote no tick marks (was the runner built without "
                     "valgrind's header, valgrind/callgrind.h?)")

        with open(args.report, "w") as out:
            out.write("# instructions per tick by the scene each tick started in (valgrind --tool=callgrind)\n")
            for scene, samples in sorted(ticks.items()):
                samples.sort()
                counts = [s[0] for s in samples]
                worst, worst_tick, worst_path = samples[-1]
                out.write(f"{scene}_ir_ticks {len(counts)}\n")
                out.write(f"{scene}_ir_median {quantile(counts, 0.5)}\n")
                out.write(f"{scene}_ir_p99 {quantile(counts, 0.99)}\n")
                out.write(f"{scene}_ir_worst {worst}\n")
                out.write(f"{scene}_ir_worst_tick {worst_tick}\n")
                top = self_costs(worst_path)[:TOP_FUNCTIONS]
                out.write(f"{scene}_ir_worst_top " + "; ".join(f"{short_name(f)} {c}" for f, c in top) + "\n")
        if args.ticks:
            rows = sorted((t, scene, n) for scene, samples in ticks.items() for n, t, _ in samples)
            with open(args.ticks, "w") as out:
                out.write("# tick scene instructions\n")
                for t, scene, n in rows:
                    out.write(f"{t} {scene} {n}\n")
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
