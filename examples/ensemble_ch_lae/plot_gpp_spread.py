#!/usr/bin/env python3
"""Plots the spread of annual gross primary production over the members of the CH-Lae
ensemble: the median, the 5-95 % range and the whole range of each year, and the distribution of
the members' mean annual GPP. Reads out/m*.annout (the second annual output, code 631, is the
GPP since the start of the run, kgC/m2) and summary.csv; writes gpp_spread.png."""

import csv
import glob
import os
import struct
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
N_ANNUAL = 7        # annual outputs of ch_lae.ini
GPP_CUMULATIVE = 1  # position of code 631 among them
FIRST_YEAR = 2005


def annual_gpp(path):
    """gC/m2 per year from the run-long GPP at the end of each year."""
    data = open(path, "rb").read()
    n = len(data) // 8
    values = struct.unpack(f"<{n}d", data[: n * 8])
    cumulative = [values[y * N_ANNUAL + GPP_CUMULATIVE] for y in range(n // N_ANNUAL)]
    return [1000.0 * (c - p) for c, p in zip(cumulative, [0.0] + cumulative[:-1])]


def quantile(sorted_values, q):
    pos = q * (len(sorted_values) - 1)
    lo = int(pos)
    hi = min(lo + 1, len(sorted_values) - 1)
    return sorted_values[lo] + (pos - lo) * (sorted_values[hi] - sorted_values[lo])


def main():
    members = [annual_gpp(p) for p in sorted(glob.glob(os.path.join(HERE, "out", "m*.annout")))]
    if not members:
        sys.exit("plot_gpp_spread: no out/m*.annout; run zanbatch runs.csv first")
    years = [FIRST_YEAR + y for y in range(min(len(m) for m in members))]
    by_year = [sorted(m[y] for m in members) for y in range(len(years))]
    with open(os.path.join(HERE, "summary.csv"), newline="") as f:
        means = [float(r["gpp_gC_m2_year"]) for r in csv.DictReader(f) if r["status"] == "ok"]

    fig, (ax, hx) = plt.subplots(1, 2, figsize=(11, 4.2), gridspec_kw={"width_ratios": [2, 1]})
    ax.fill_between(years, [v[0] for v in by_year], [v[-1] for v in by_year], color="#c6dbef",
                    label="all members")
    ax.fill_between(years, [quantile(v, 0.05) for v in by_year],
                    [quantile(v, 0.95) for v in by_year], color="#6baed6", label="5-95 %")
    ax.plot(years, [quantile(v, 0.5) for v in by_year], color="#08306b", label="median")
    ax.set_xlabel("year")
    ax.set_ylabel("annual GPP (gC/m2/year)")
    ax.set_title(f"CH-Lae, {len(members)} members: annual GPP")
    ax.legend(loc="upper right", frameon=False)
    hx.hist(means, bins=20, color="#6baed6", edgecolor="#08306b")
    hx.set_xlabel("mean annual GPP 2005-2014 (gC/m2/year)")
    hx.set_ylabel("members")
    hx.set_title("spread of the 10-year mean")
    fig.tight_layout()
    fig.savefig(os.path.join(HERE, "gpp_spread.png"), dpi=110)


if __name__ == "__main__":
    main()
