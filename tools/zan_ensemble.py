#!/usr/bin/env python3
"""Writes a zanbatch run table for a parameter ensemble of one site.

Each member is one row: the site's INI file with EPC values drawn by Latin hypercube sampling
(every parameter's range split into as many equal strata as there are members, each stratum
used exactly once, the strata of the parameters paired at random), with a seed so that the
same command writes the same table. Each member writes its outputs under its own prefix.

    zan_ensemble.py --ini ../ch_lae/ch_lae.ini --epc ../ch_lae/beech.epc --members 200 \
        --seed 1 --param avg_proj_sla=30:60 --param gl_smax=0.003:0.007 > runs.csv

A parameter is named by its EPC line number or by the name that the EPC file's comment gives
the line, as in "46.0  ( 48) avg_proj_sla [m2/kgC] ...". Fixed overrides of every row are given
with --set COLUMN=VALUE (for example --set ini:TIME_DEFINE:2=5).
"""

import argparse
import csv
import random
import re
import sys

LINE_COMMENT = re.compile(r"\(\s*(\d+)\)\s+(?:.*->\s*)?([A-Za-z_][A-Za-z0-9_]*)")


def epc_line_names(path):
    """Name -> value line of an EPC file whose lines carry "( n) name" comments."""
    names = {}
    with open(path, encoding="utf-8") as f:
        for text in f:
            m = LINE_COMMENT.search(text)
            if m:
                names.setdefault(m.group(2), int(m.group(1)))
    return names


def parse_param(text, names):
    """'NAME=MIN:MAX' -> (line, name, low, high)."""
    try:
        name, bounds = text.split("=", 1)
        low_text, high_text = bounds.split(":", 1)
        low, high = float(low_text), float(high_text)
    except ValueError:
        raise SystemExit(f"zan_ensemble: parameter '{text}' is not NAME=MIN:MAX")
    if not low < high:
        raise SystemExit(f"zan_ensemble: parameter '{text}': MIN must be below MAX")
    if name.isdigit():
        line = int(name)
    elif name in names:
        line = names[name]
    else:
        raise SystemExit(f"zan_ensemble: no EPC line named '{name}' (give --epc or a line number)")
    if line < 1:
        raise SystemExit(f"zan_ensemble: parameter '{text}': lines are counted from 1")
    return line, name, low, high


def latin_hypercube(members, n_params, rng):
    """members x n_params points in [0, 1): one point in each of the `members` strata of every
    parameter."""
    columns = []
    for _ in range(n_params):
        strata = list(range(members))
        rng.shuffle(strata)
        columns.append([(s + rng.random()) / members for s in strata])
    return [[columns[p][m] for p in range(n_params)] for m in range(members)]


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--ini", required=True, help="the site's INI file, relative to the table")
    ap.add_argument("--epc", help="the EPC file, to find parameters by name")
    ap.add_argument("--members", type=int, required=True, help="number of members")
    ap.add_argument("--seed", type=int, default=1, help="seed of the sampling (default 1)")
    ap.add_argument("--param", action="append", default=[], help="NAME=MIN:MAX (repeatable)")
    ap.add_argument("--set", action="append", default=[], help="COLUMN=VALUE for every row")
    ap.add_argument("--dir", default="", help="run directory of every row (default: the INI's)")
    ap.add_argument("--prefix", default="out/m", help="output prefix of member k: PREFIX<k>")
    args = ap.parse_args(argv)
    if args.members < 1:
        raise SystemExit("zan_ensemble: --members must be at least 1")
    if not args.param:
        raise SystemExit("zan_ensemble: give at least one --param")
    names = epc_line_names(args.epc) if args.epc else {}
    params = [parse_param(p, names) for p in args.param]
    if len({p[0] for p in params}) != len(params):
        raise SystemExit("zan_ensemble: a line is given twice")
    fixed = []
    for s in args.set:
        column, sep, value = s.partition("=")
        if not sep:
            raise SystemExit(f"zan_ensemble: --set '{s}' is not COLUMN=VALUE")
        fixed.append((column, value))

    rng = random.Random(args.seed)
    points = latin_hypercube(args.members, len(params), rng)
    width = len(str(args.members))
    header = ["id", "ini"] + (["dir"] if args.dir else [])
    header += [f"epc:{line}" for line, _, _, _ in params]
    header += [c for c, _ in fixed] + ["ini:OUTPUT_CONTROL:1"]
    out = csv.writer(sys.stdout, lineterminator="\n")
    out.writerow(header)
    for k, point in enumerate(points, start=1):
        member = f"{k:0{width}d}"
        row = [f"m{member}", args.ini] + ([args.dir] if args.dir else [])
        row += [f"{low + u * (high - low):.6g}" for (_, _, low, high), u in zip(params, point)]
        row += [v for _, v in fixed] + [f"{args.prefix}{member}"]
        out.writerow(row)


if __name__ == "__main__":
    main()
